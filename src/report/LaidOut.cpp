/*
 * Queries a laid-out report for tests and tools: named, withText and cutTexts all run one filter
 * helper over every page's items in print order and return each match with its zero-based page
 * index.
 */
#include "report/LaidOut.h"

#include "report/Text.h"

namespace tramonel::report {

namespace {

template <class Pred> QList<Located> collect(const LaidOutReport& report, Pred pred)
{
    QList<Located> found;
    for (int p = 0; p < report.pageCount(); ++p) {
        for (const Item& item : report.pages.at(p).items) {
            if (pred(item))
                found.append({ p, item });
        }
    }
    return found;
}

} // namespace

QStringList LaidOutReport::texts(int page) const
{
    QStringList out;
    // QList::value gives an empty page for an index out of range, so a bad page number yields an
    // empty list.
    for (const Item& item : pages.value(page).items) {
        if (item.kind == Item::Kind::Text)
            out.append(item.text);
    }
    return out;
}

QList<Located> LaidOutReport::named(const QString& name) const
{
    return collect(*this, [&](const Item& item) { return item.name == name; });
}

QList<Located> LaidOutReport::withText(const QString& text) const
{
    return collect(*this, [&](const Item& item) { return item.kind == Item::Kind::Text && item.text == text; });
}

QList<Located> LaidOutReport::cutTexts() const
{
    return collect(*this, [](const Item& item) { return !textFits(item); });
}

} // namespace tramonel::report
