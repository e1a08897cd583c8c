#pragma once

#include "data/Database.h"

#include <QDate>
#include <QString>

#include <functional>
#include <thread>

// Copies of the embedded (SQLite) database: on demand, put back, and one a day. A
// PostgreSQL database is backed up on its server (pg_dump), not by the program.
namespace tramonel::app {

// What the backup options say on PostgreSQL.
QString serverBackupText();

// A consistent copy of the open SQLite database, taken while others may be writing to it,
// written over `target` only once whole. Throws DbError.
void backupTo(const data::Database& db, const QString& target);

// Checks that `file` is a whole database of this program, with a schema it knows, and
// puts it in place of the SQLite database of `settings`. The current file (with its
// journal) is kept beside it, renamed; returns that name ("" when there was none).
// Throws DbError saying why nothing was done.
QString restoreFrom(const data::ConnectionSettings& settings, const QString& file);

// "tramonel --backup FILE" and "--restore FILE": says what was done, or why not.
// Returns the exit code.
int backupCommand(const data::ConnectionSettings& settings, const QString& backup, const QString& restore);

// The daily copies of a database file: "copias/<name>-yyyy-MM-dd.db" beside it.
QString copiesFolder(const QString& databaseFile);
QString dailyCopyPath(const QString& databaseFile, const QDate& day);
// Makes the copy of `today` unless it exists, then keeps only the last `keep` copies.
// Returns true when a copy was made. Throws DbError.
bool makeDailyCopy(const data::Database& db, const QDate& today, int keep);
// How many daily copies to keep ([backup] daily_copies in the settings file; 0: none).
int dailyCopiesSetting();

// Makes today's copy on a thread of its own, with its own connection, so the login is
// never kept waiting; a failure is told through `report` on the application's thread,
// once a day. Waits for the copy to end when destroyed.
class DailyCopy {
public:
    DailyCopy(const data::ConnectionSettings& settings, std::function<void(const QString&)> report);
    ~DailyCopy();
    DailyCopy(const DailyCopy&) = delete;
    DailyCopy& operator=(const DailyCopy&) = delete;

private:
    std::thread thread_;
};

} // namespace tramonel::app
