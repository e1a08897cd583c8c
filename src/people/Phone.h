#pragma once

#include <QString>

namespace tramonel::people {

// A stored phone as its two boxes show it: the area code before the first "-", the
// number after it; a phone without "-" is all number.
struct Phone {
    QString ddd;
    QString fone;

    bool operator==(const Phone&) const = default;

    static Phone split(const QString& stored)
    {
        const qsizetype dash = stored.indexOf('-');
        if (dash < 0)
            return { {}, stored };
        return { stored.left(dash), stored.mid(dash + 1) };
    }

    // What is stored for the two boxes. Boxes still showing `loaded` give it back as it
    // was, whatever its shape; otherwise area code, "-", number (the number alone when
    // there is no area code).
    QString joined(const QString& loaded) const
    {
        if (split(loaded) == *this)
            return loaded;
        return ddd.isEmpty() ? fone : ddd + "-" + fone;
    }
};

} // namespace tramonel::people
