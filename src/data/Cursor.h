#pragma once

#include "data/Rows.h"

#include <optional>

namespace tramonel::data {

// A statement read a few rows at a time on a connection of its own, so a list of
// millions of rows opens at once and holds only what was read. The rows are those of
// the moment it was opened, whatever is written meanwhile on the shared connection.
// On PostgreSQL the rows stream from the server one by one instead of arriving whole.
class Cursor {
public:
    // Opens the connection and runs the statement; throws DbError.
    Cursor(const Database& shared, const QString& sql, const Params& params);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    const QSqlRecord& fields() const { return fields_; }
    // The next rows, at most `count`; fewer only at the end. Throws DbError.
    Rows next(int count);
    bool atEnd() const { return atEnd_; }

    // A cursor needs a second connection to the same data: not for a database that
    // lives in memory, nor inside a transaction whose writes only the shared connection sees.
    static bool available(const Database& shared);

private:
    Database own_;
    QString sql_;
    std::optional<QSqlQuery> query_;
    QSqlRecord fields_;
    bool atEnd_ = false;
};

} // namespace tramonel::data
