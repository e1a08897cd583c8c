#pragma once

#include <QString>

namespace tramonel::data {

enum class Engine { Sqlite, Postgres };

struct ConnectionSettings {
    Engine engine = Engine::Sqlite;
    QString sqlitePath;
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;

    // Reads an INI file; keys it lacks take the shipped template's values, except the
    // password: without one in the file none is sent, and libpq finds it in ~/.pgpass
    // (PGPASSFILE) or PGPASSWORD.
    static ConnectionSettings fromFile(const QString& iniPath);
    // The shipped template alone.
    static ConnectionSettings defaults();
    // "--database" argument: a file path (SQLite) or "postgres://user@host:port/db"; the
    // password stays that of `base`. Throws DbError for an address carrying a password.
    static ConnectionSettings fromArgument(const QString& arg, const ConnectionSettings& base);

    // Where the settings live for this user; created from the template when missing.
    static QString userSettingsFile();
    static QString defaultSqlitePath();

    // What was tried, for messages: never includes the password.
    QString describe() const;
};

} // namespace tramonel::data
