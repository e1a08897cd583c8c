/*
 * Upgrades a database's schema through numbered steps and records the version reached in a one-row
 * version table. migrate refuses to run inside an open transaction or on a newer schema, and
 * returns at once when the schema is already current. Otherwise it copies an existing SQLite file
 * first, then hands each step above the stored version to runStep. runStep opens a transaction,
 * takes a PostgreSQL advisory lock, rechecks the stored version under it, applies the step and
 * writes the version before committing, so concurrent workstations apply each step once.
 */
#include "schema/Migrations.h"

#include "data/ConstraintNames.h"
#include "schema/Constraints.h"
#include "schema/Ddl.h"
#include "schema/FuelingBranchIndex.h"
#include "schema/Seed.h"
#include "schema/Tables.h"
#include "schema/Upgrades.h"

#include <QFileInfo>

namespace tramonel::schema {

using data::Database;
using data::DbError;
using data::Engine;

namespace {

// Serialises two workstations migrating one PostgreSQL database at the same time.
constexpr qint64 pgMigrationLock = 0x54524d4e4c;

void createTablesAndIndexes(const Database& db)
{
    // Tables are created in the order tables() returns, each followed by its own indexes.
    for (const Table& t : tables()) {
        db.exec(createTableSql(t, db.engine()));
        for (const QString& sql : createIndexSql(t))
            db.exec(sql);
    }
}

void firstSchema(const Database& db)
{
    createTablesAndIndexes(db);
    insertSeedRows(db);
}

void writeVersion(const Database& db, int version)
{
    const data::Params params { { ":versao", version } };
    // exec returns the number of affected rows: zero means the table is still empty, so the first
    // write inserts the single row.
    if (db.exec(QString("UPDATE %1 SET versao = :versao").arg(versionTable), params) == 0)
        db.exec(QString("INSERT INTO %1 (versao) VALUES (:versao)").arg(versionTable), params);
}

// Runs one step in its own transaction; another workstation may have run it meanwhile.
void runStep(const Database& db, const Migration& step)
{
    data::Transaction tx(db);
    // The transaction-scoped advisory lock ends with the transaction; a second workstation waits
    // here and then reads the version the first one wrote.
    if (db.engine() == Engine::Postgres)
        db.query("SELECT pg_advisory_xact_lock(:chave)", { { ":chave", pgMigrationLock } });
    // Created inside the step's transaction so that writeVersion has a table to write to, even on
    // an empty database.
    db.exec(QString("CREATE TABLE IF NOT EXISTS %1 (versao INTEGER NOT NULL)").arg(versionTable));
    // Rechecked under the lock: a step another workstation finished while this one waited is
    // skipped, and this function returns without committing.
    if (storedVersion(db) >= step.version)
        return;
    try {
        step.apply(db);
    } catch (const DbError& e) {
        // The step's error is rewrapped with its number and description and keeps the constraint
        // name the original error carried.
        throw DbError(QString("Falha ao atualizar o esquema do banco de dados para a versão %1 (%2): %3")
                          .arg(step.version)
                          .arg(step.description, e.text()),
            e.constraint());
    }
    writeVersion(db, step.version);
    tx.commit();
}

QString backup(const Database& db, int toVersion)
{
    const QString path = backupFileName(db.settings().sqlitePath, toVersion, QDateTime::currentDateTime());
    try {
        // VACUUM INTO writes a full copy of the SQLite database and fails when the target already
        // holds data; backupFileName picks a free name to avoid that.
        db.exec("VACUUM INTO :arquivo", { { ":arquivo", path } });
    } catch (const DbError& e) {
        throw DbError(QString("Não foi possível copiar o banco de dados para %1 antes de atualizá-lo; "
                              "nada foi alterado. %2")
                          .arg(path, e.text()));
    }
    return path;
}

} // namespace

const std::vector<Migration>& migrations()
{
    static const std::vector<Migration> steps {
        { 1, "tabelas, chaves, índices e tabelas de consulta", firstSchema },
        { 2, "índices das somas por viagem", tripSumIndexes },
        { 3, "identificadores BIGINT", bigintIdentifiers },
        { 4, "índice dos abastecimentos por filial e data", fuelingBranchIndex },
        { 5, "índices das referências aos cadastros", referenceIndexes },
        { 6, "índices de vencimento das habilitações", licenceExpiryIndexes },
        { 7, "índice do livro de transações por data", transactionBookIndexes },
        { 8, "índices do relatório de faturamento por veículo", revenueIndexes },
        { 9, "ordens de manutenção, planos preventivos e documentos dos veículos", upkeepTables },
        { 10, "multas de trânsito", fineTables },
    };
    return steps;
}

bool tableExists(const Database& db, const QString& table)
{
    // SQLite compares the name as stored and PostgreSQL folds unquoted names to lower case; the
    // name is lowered for both, so table names must be declared in lower case.
    const QString sql = db.engine() == Engine::Sqlite
        ? "SELECT COUNT(*) FROM sqlite_master WHERE type = :tipo AND name = :nome"
        : "SELECT COUNT(*) FROM information_schema.tables WHERE table_type = :tipo "
          "AND table_schema = current_schema() AND table_name = :nome";
    const QString type = db.engine() == Engine::Sqlite ? "table" : "BASE TABLE";
    return db.scalar(sql, { { ":tipo", type }, { ":nome", table.toLower() } }).toLongLong() > 0;
}

QString backupFileName(const QString& databaseFile, int toVersion, const QDateTime& when)
{
    const QString base = QString("%1.antes-v%2-%3")
                             .arg(QFileInfo(databaseFile).absoluteFilePath())
                             .arg(toVersion)
                             .arg(when.toString("yyyyMMdd-HHmm"));
    QString path = base + ".bak";
    // If "<base>.bak" is taken, the loop tries "<base>-2.bak", then "<base>-3.bak", and so on
    // until it finds a free name.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QString("%1-%2.bak").arg(base).arg(n);
    return path;
}

MigrationResult migrate(const Database& db, const std::vector<Migration>& steps)
{
    // Installed before any query runs, so database errors raised from here on can be matched to a
    // constraint name through constraintForColumns.
    data::setConstraintNamer(constraintForColumns);
    // Each step commits its own transaction, which is not possible inside a transaction the caller
    // has open.
    if (db.inTransaction())
        throw DbError("O esquema do banco de dados não pode ser atualizado dentro de uma transação.");
    // An empty step list gives a target of 0, so any database with a stored version then counts as
    // too new.
    const int target = steps.empty() ? 0 : steps.back().version;
    MigrationResult result;
    result.from = storedVersion(db);
    result.to = result.from;
    if (result.from > target)
        throw SchemaTooNew(QString("O banco de dados (%1) foi criado por uma versão mais nova do Tramonel "
                                   "(esquema %2; este programa conhece até %3). Atualize o Tramonel antes de "
                                   "usar este banco de dados; nada foi alterado.")
                               .arg(db.settings().describe())
                               .arg(result.from)
                               .arg(target));
    if (result.from == target)
        return result;
    // Only a file that already holds our data is worth a copy; a new one has nothing to lose.
    if (db.engine() == Engine::Sqlite && result.from > 0)
        result.backupPath = backup(db, target);
    // Steps run in list order; only those above the version read at the start are passed on, and
    // runStep skips any that another workstation finishes in the meantime.
    for (const Migration& step : steps)
        if (step.version > result.from)
            runStep(db, step);
    // Read back from the database rather than assumed, so the result reports the version the
    // database actually holds.
    result.to = storedVersion(db);
    return result;
}

} // namespace tramonel::schema
