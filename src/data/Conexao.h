#pragma once

#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "data/Rows.h"

namespace tramonel::data {

// A statement made on the shared connection: set its text and named values, then open
// it (a select, all rows read) or execute it (a write). Lives for one use.
class Query {
public:
    explicit Query(Database db)
        : db_(std::move(db))
    {
    }

    // Replaces the statement and forgets the values of the previous one.
    Query& setSql(const QString& sql);
    // Sets a named value, with or without the leading colon; setting a name again replaces it.
    Query& setParam(const QString& name, const QVariant& value);

    Rows open() const;
    // Returns the number of rows the statement touched.
    int execSql() const;

    const QString& sql() const { return sql_; }
    const Params& params() const { return params_; }
    const Database& database() const { return db_; }

private:
    Database db_;
    QString sql_;
    Params params_;
};

// The screens' handle on the program's one connection. Copies share it; closing is the
// application's business, not this object's.
class TConexao {
public:
    explicit TConexao(Database shared)
        : FConn(std::move(shared))
    {
    }

    // Opens the program's connection from its settings (the settings file, or the
    // command line): there is no connection value in the code.
    static Database ConfigurarConexao(const ConnectionSettings& settings);

    Query CriarQuery() const { return Query(FConn); }
    const Database& GetCon() const { return FConn; }

private:
    Database FConn;
};

} // namespace tramonel::data
