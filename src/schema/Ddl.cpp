/*
 * Builds the SQL that creates or extends the schema's tables for PostgreSQL or SQLite.
 * createTableSql lists each column with its engine type from columnType, then the primary key, the
 * unique keys, the foreign keys and the declared checks. On SQLite it appends one extra check per
 * column from sqliteCheck. addColumnSql reuses the same type and check, so an added column matches
 * a created one. createIndexSql emits IF NOT EXISTS statements, so they can be run again.
 */
#include "schema/Ddl.h"

namespace tramonel::schema {

using data::Engine;

namespace {

// PostgreSQL refuses a wrong value by the column's type; SQLite stores nearly anything,
// so each column gets a check that refuses what PostgreSQL would refuse.
QString sqliteCheck(const Table& table, const Column& c)
{
    QString condition;
    switch (c.type) {
    case Type::Integer:
    case Type::Number:
    case Type::Decimal:
        // Affinity has already turned numeric text into a number here: what is
        // still text is not a number.
        condition = QString("typeof(%1) IN ('integer', 'real', 'null')").arg(c.name);
        break;
    case Type::Text:
        // length() counts characters; for NULL the check is unknown, which CHECK accepts, so NULL
        // still passes.
        condition = QString("length(%1) <= %2").arg(c.name).arg(c.size);
        break;
    case Type::Binary:
        condition = QString("typeof(%1) IN ('blob', 'null')").arg(c.name);
        break;
    case Type::Date:
        // The one stored form, "YYYY-MM-DD HH:MM:SS", keeps comparisons and sorting right.
        condition = QString("%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] "
                            "[0-9][0-9]:[0-9][0-9]:[0-9][0-9]*'")
                        .arg(c.name);
        break;
    }
    return QString("CONSTRAINT %1 CHECK (%2)").arg(checkName(table.name, c.name), condition);
}

} // namespace

QString columnType(const Column& c, Engine engine)
{
    switch (c.type) {
    case Type::Integer:
        // SQLite's INTEGER already stores 64-bit values, so only PostgreSQL needs BIGINT.
        return engine == Engine::Postgres ? "BIGINT" : "INTEGER";
    case Type::Number:
        return "NUMERIC";
    case Type::Decimal:
        return QString("NUMERIC(%1,%2)").arg(c.size).arg(c.scale);
    case Type::Text:
        return QString("VARCHAR(%1)").arg(c.size);
    case Type::Date:
        return "TIMESTAMP";
    case Type::Binary:
        return engine == Engine::Postgres ? "BYTEA" : "BLOB";
    }
    return {};
}

QString createTableSql(const Table& table, Engine engine)
{
    QStringList parts;
    for (const Column& c : table.columns) {
        QString def = c.name + ' ' + columnType(c, engine);
        // SQLite allows NULL in a primary key column unless NOT NULL is stated, so the key gets it
        // explicitly on both engines.
        if (c.name == table.key)
            def += " NOT NULL";
        parts << def;
    }
    parts << QString("CONSTRAINT %1 PRIMARY KEY (%2)").arg(table.primaryKeyName(), table.key);
    for (const UniqueKey& u : table.uniques)
        parts << QString("CONSTRAINT %1 UNIQUE (%2)").arg(u.name, u.columns.join(", "));
    for (const ForeignKey& f : table.foreignKeys)
        parts << QString("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)")
                     .arg(foreignKeyName(table.name, f.column), f.column, f.table, findTable(f.table)->key);
    for (const Check& c : table.checks)
        parts << QString("CONSTRAINT %1 CHECK (%2)").arg(c.name, c.condition);
    if (engine == Engine::Sqlite)
        for (const Column& c : table.columns)
            parts << sqliteCheck(table, c);
    // IF NOT EXISTS leaves an existing table as it is, so columns added to the definition later
    // reach old databases only through addColumnSql.
    return QString("CREATE TABLE IF NOT EXISTS %1 (\n  %2\n)").arg(table.name, parts.join(",\n  "));
}

QString addColumnSql(const Table& table, const Column& column, Engine engine)
{
    QString sql = QString("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table.name, column.name, columnType(column, engine));
    // The same per-column check is added on SQLite, so an upgraded table refuses what a newly
    // created one refuses.
    if (engine == Engine::Sqlite)
        sql += ' ' + sqliteCheck(table, column);
    return sql;
}

QStringList createIndexSql(const Table& table)
{
    QStringList list;
    for (const QStringList& columns : table.indexes)
        list << QString("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                    .arg(indexName(table.name, columns), table.name, columns.join(", "));
    return list;
}

} // namespace tramonel::schema
