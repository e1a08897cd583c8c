#pragma once

#include "data/Rows.h"

#include <optional>

namespace tramonel::data {

// A statement read a few rows at a time on a connection of its own, so a list of
// millions of rows opens at once and holds only what was read. The rows are those of
// the moment it was opened, whatever is written meanwhile on the shared connection.
// On PostgreSQL a statement without values becomes a server-side cursor, which the
// planner plans for its first rows (an ordered bank book: 40 ms instead of 3.7 s); one
// with values streams its rows one by one (the driver cannot bind values to a cursor),
// planned for the whole result, which its filter keeps small.
class Cursor {
public:
    // Opens the connection and runs the statement; throws DbError.
    Cursor(const Database& shared, const QString& sql, const Params& params);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // The next rows, at most `count`; fewer only at the end. Throws DbError.
    Rows next(int count);
    bool atEnd() const { return atEnd_; }

    // A cursor needs a second connection to the same data: not for a database that
    // lives in memory, nor inside a transaction whose writes only the shared connection sees.
    static bool available(const Database& shared);

private:
    Database own_;
    QString sql_;
    std::optional<QSqlQuery> query_; // the streamed statement, or none for a server cursor
    bool atEnd_ = false;
};

} // namespace tramonel::data
