/*
 * Builds connection settings in layers: the compiled-in template gives the defaults, an INI file
 * overrides them key by key, and a --database argument can override those again. readInto is the
 * one reader, and it uses the current value as the fallback for each key, so a missing key keeps
 * what the previous layer set. The user's settings file is copied from the template on first use
 * and made readable and writable by its owner alone, since it may hold the database password.
 */
#include "data/ConnectionSettings.h"

#include "data/DbError.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

// The template is compiled into a static library: its resource must be registered by hand.
static void registerTemplate()
{
    // The static initialised by a lambda runs Q_INIT_RESOURCE once per process. defaults and
    // userSettingsFile call this before they touch the template path.
    static const bool done = [] {
        Q_INIT_RESOURCE(config);
        return true;
    }();
    Q_UNUSED(done);
}

namespace tramonel::data {

namespace {

const char* const templatePath = ":/config/tramonel.ini";

void readInto(QSettings& s, ConnectionSettings& c)
{
    const QString engine = s.value("database/engine", c.engine == Engine::Postgres ? "postgres" : "sqlite")
                               .toString()
                               .trimmed()
                               .toLower();
    // Any other engine text, including a misspelling, selects SQLite.
    c.engine = (engine == "postgres" || engine == "postgresql") ? Engine::Postgres : Engine::Sqlite;
    c.sqlitePath = s.value("database/sqlite_path", c.sqlitePath).toString().trimmed();
    c.host = s.value("postgres/host", c.host).toString();
    // A port that is not a number reads as 0 through toInt.
    c.port = s.value("postgres/port", c.port).toInt();
    c.database = s.value("postgres/database", c.database).toString();
    c.user = s.value("postgres/user", c.user).toString();
    c.password = s.value("postgres/password", c.password).toString();
}

QString settingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/tramonel.ini";
}

// A password is only the one written in a settings file: without one, libpq looks in the
// user's password file (~/.pgpass, PGPASSFILE) and PGPASSWORD itself.
ConnectionSettings withoutPassword(ConnectionSettings c)
{
    c.password.clear();
    return c;
}

} // namespace

ConnectionSettings ConnectionSettings::defaults()
{
    registerTemplate();
    ConnectionSettings c;
    QSettings s(templatePath, QSettings::IniFormat);
    readInto(s, c);
    return c;
}

ConnectionSettings ConnectionSettings::fromFile(const QString& iniPath)
{
    // The template's password is dropped before the file is read, so only a password written in
    // this file survives.
    ConnectionSettings c = withoutPassword(defaults());
    QSettings s(iniPath, QSettings::IniFormat);
    readInto(s, c);
    return c;
}

ConnectionSettings ConnectionSettings::fromArgument(const QString& arg, const ConnectionSettings& base)
{
    ConnectionSettings c = base;
    if (arg.startsWith("postgres://") || arg.startsWith("postgresql://")) {
        const QUrl url(arg);
        c.engine = Engine::Postgres;
        if (!url.host().isEmpty())
            c.host = url.host();
        c.port = url.port(c.port);
        if (!url.userName().isEmpty())
            c.user = url.userName();
        // Anyone on the machine can read a command line while the program runs.
        if (!url.password().isEmpty())
            throw DbError("A senha não pode ir no endereço do banco (--database): qualquer um na máquina a veria na "
                          "lista de processos. Tire-a do endereço e ponha-a em \"password\", na seção [postgres] de "
                + QDir::toNativeSeparators(settingsFilePath())
                + ", ou no arquivo de senhas do PostgreSQL (~/.pgpass).");
        // path() starts with the slash before the database name, and mid(1) strips it. An address
        // without a path keeps the current database.
        const QString db = url.path().mid(1);
        if (!db.isEmpty())
            c.database = db;
    } else {
        c.engine = Engine::Sqlite;
        c.sqlitePath = arg;
    }
    return c;
}

QString ConnectionSettings::userSettingsFile()
{
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    const QString file = settingsFilePath();
    registerTemplate();
    if (!QFile::exists(file)) {
        QFile::copy(templatePath, file);
        // Permissions are set only when the file is first copied; a file that already exists keeps
        // its own.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }
    return file;
}

QString ConnectionSettings::defaultSqlitePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/tramonel.db";
}

QString ConnectionSettings::describe() const
{
    if (engine == Engine::Sqlite)
        return QString("SQLite: %1").arg(sqlitePath.isEmpty() ? defaultSqlitePath() : sqlitePath);
    return QString("PostgreSQL: banco \"%1\" em %2:%3, usuário \"%4\"").arg(database, host).arg(port).arg(user);
}

} // namespace tramonel::data
