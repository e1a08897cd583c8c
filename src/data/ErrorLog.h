#pragma once

#include <QString>

namespace tramonel::data {

// The log of database errors, in the user's data folder: one line per error with its
// time, the logged-in user, the driver's text and the statement as written (values are
// bound, so none of them is ever in it). The file is rotated by size.
class ErrorLog {
public:
    // Who is working; set by the login, empty before it.
    static void setUser(const QString& user);
    static QString user();

    // The file written; by default "tramonel-erros.log" in the application's data folder.
    static QString path();
    static void setPath(const QString& path);
    // Past `maxBytes` the file moves to ".1" (".1" to ".2" ...), keeping `keep` old files.
    static void setRotation(qint64 maxBytes, int keep);

    static void write(const QString& error, const QString& statement);
};

} // namespace tramonel::data
