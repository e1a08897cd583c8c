#include "schema/Upgrades.h"

#include "schema/Ddl.h"
#include "schema/Seed.h"
#include "schema/Tables.h"

namespace tramonel::schema {

using data::Database;
using data::DbError;
using data::Engine;

void tripSumIndexes(const Database& db)
{
    const QStringList replaced[] = { { "abastecimento", "idviagem" }, { "despesa", "idviagem" } };
    for (const QStringList& index : replaced) {
        const Table* t = findTable(index.first());
        for (const QString& sql : createIndexSql(*t))
            db.exec(sql);
        db.exec(QString("DROP INDEX IF EXISTS %1").arg(indexName(t->name, index.mid(1))));
    }
}

void referenceIndexes(const Database& db)
{
    for (const char* table : { "abastecimento", "despesa", "transacoes" })
        for (const QString& sql : createIndexSql(*findTable(table)))
            db.exec(sql);
}

void licenceExpiryIndexes(const Database& db)
{
    const Table* t = findTable("habilitacao");
    for (const QString& sql : createIndexSql(*t))
        db.exec(sql);
    db.exec(QString("DROP INDEX IF EXISTS %1").arg(indexName(t->name, { "codfuncionario" })));
}

void transactionBookIndexes(const Database& db)
{
    const Table* t = findTable("transacoes");
    for (const QString& sql : createIndexSql(*t))
        db.exec(sql);
    db.exec(QString("DROP INDEX IF EXISTS %1").arg(indexName(t->name, { "data" })));
}

void revenueIndexes(const Database& db)
{
    const QStringList replaced[] = { { "movimentaportaria", "datasaida" }, { "abastecimento", "data" } };
    for (const QStringList& index : replaced) {
        const Table* t = findTable(index.first());
        for (const QString& sql : createIndexSql(*t))
            db.exec(sql);
        db.exec(QString("DROP INDEX IF EXISTS %1").arg(indexName(t->name, index.mid(1))));
    }
}

namespace {

bool columnExists(const Database& db, const QString& table, const QString& column)
{
    if (db.engine() == Engine::Sqlite)
        return db.scalar("SELECT COUNT(*) FROM pragma_table_info(:tabela) WHERE name = :coluna",
                     { { ":tabela", table }, { ":coluna", column } })
                   .toLongLong()
            > 0;
    return db.scalar("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = current_schema()"
                     " AND table_name = :tabela AND column_name = :coluna",
                 { { ":tabela", table }, { ":coluna", column } })
               .toLongLong()
        > 0;
}

// Adds a column of an existing table as its definition has it, with the table's indexes;
// nothing when it is there already.
void addMissingColumn(const Database& db, const QString& table, const QString& column)
{
    const Table* t = findTable(table);
    if (!columnExists(db, table, column))
        db.exec(addColumnSql(*t, *t->column(column), db.engine()));
    for (const QString& sql : createIndexSql(*t))
        db.exec(sql);
}

} // namespace

void upkeepTables(const Database& db)
{
    for (const char* name :
        { "manutencao", "manutencaoitem", "planomanutencao", "tipodocumento", "documentoveiculo" }) {
        const Table* t = findTable(name);
        db.exec(createTableSql(*t, db.engine()));
        for (const QString& sql : createIndexSql(*t))
            db.exec(sql);
    }
    insertSeedRows(db, "tipodocumento");
    // A workshop order books its bank transaction as a fueling does.
    addMissingColumn(db, "transacoes", "idmanutencao");
    // The odometer's highest fueling reading of a vehicle, from the index alone, and the
    // gate returns of its window by date.
    for (const char* name : { "abastecimento", "movimentaportaria" })
        for (const QString& sql : createIndexSql(*findTable(name)))
            db.exec(sql);
}

void fineTables(const Database& db)
{
    const Table* t = findTable("multa");
    db.exec(createTableSql(*t, db.engine()));
    for (const QString& sql : createIndexSql(*t))
        db.exec(sql);
    // A paid fine books its bank transaction as a workshop order does.
    addMissingColumn(db, "transacoes", "idmulta");
    // A plate's trips covering a day are checked against their movements' dates from the
    // index alone.
    for (const QString& sql : createIndexSql(*findTable("movimentaportaria")))
        db.exec(sql);
}

namespace {

// Identifier columns of the table whose stored type is not yet BIGINT.
QStringList columnsToConvert(const Database& db, const Table& table)
{
    QStringList columns;
    QSqlQuery q = db.query("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
                           "AND table_name = :tabela AND data_type <> 'bigint'",
        { { ":tabela", table.name } });
    while (q.next()) {
        const Column* c = table.column(q.value(0).toString());
        if (c && c->type == Type::Integer)
            columns << c->name;
    }
    return columns;
}

void refuseFractions(const Database& db, const Table& table, const QStringList& columns)
{
    for (const QString& c : columns) {
        const QString sql = QString("SELECT COUNT(*) FROM %1 WHERE %2 <> TRUNC(%2)").arg(table.name, c);
        if (db.scalar(sql).toLongLong() > 0)
            throw DbError(QString("A coluna %1.%2 tem valores com casas decimais; ela guarda um código e "
                                  "precisa ser corrigida antes da atualização.")
                              .arg(table.name, c));
    }
}

} // namespace

void bigintIdentifiers(const Database& db)
{
    if (db.engine() != Engine::Postgres)
        return;
    for (const Table& t : tables()) {
        const QStringList columns = columnsToConvert(db, t);
        if (columns.isEmpty())
            continue;
        refuseFractions(db, t, columns);
        // One statement per table: the table is rewritten once, its indexes rebuilt once.
        QStringList changes;
        for (const QString& c : columns)
            changes << QString("ALTER COLUMN %1 TYPE BIGINT USING %1::BIGINT").arg(c);
        db.exec(QString("ALTER TABLE %1 %2").arg(t.name, changes.join(", ")));
    }
}

} // namespace tramonel::schema
