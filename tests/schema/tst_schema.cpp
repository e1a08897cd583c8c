/*
 * Checks the database schema on each engine that test::engines() returns. A new database must have
 * every table, column, index, seeded lookup row and declared type. Migrating again must keep every
 * row; on SQLite an existing file is copied before a step; a newer schema is refused; a failing
 * step leaves nothing behind. Constraints must refuse duplicates and wrong values and report them
 * by name. Helpers at the top rebuild earlier shapes of the database (the first release, the bank
 * book without a later column) and read back columns, indexes, types and row counts, so a test can
 * compare before and after. Each test opens its own TestDatabase, so no state passes between
 * tests.
 */
#include "data/Database.h"
#include "schema/Constraints.h"
#include "schema/Ddl.h"
#include "schema/Migrations.h"
#include "schema/Schema.h"
#include "schema/Seed.h"
#include "schema/Tables.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace tramonel;
using data::Database;
using data::DbError;
using data::Engine;

namespace {

// Every table and its columns in stored order, spelled as the screens' statements spell them.
const QList<QPair<QString, QString>> expectedTables {
    { "usuario", "codigo nome senha usuario" },
    { "filial",
        "codigo razaosocial fantasia cnpj cep endereco numero complemento bairro uf municipio pais email fone" },
    { "funcionario",
        "matricula codfilial nome cpf rg oe dtnascimento endereco numero bairro municipio uf fone email funcao "
        "comisao" },
    { "habilitacao", "codhabilitacao codfuncionario categoria datavencimento oe habilitacao" },
    { "fornecedor", "idfornec razaosocial fantasia cnpj situacao cep endereco cidade pais uf" },
    { "item", "iditem item codfornec valor" },
    { "portaria", "codigoportaria codfilial portaria" },
    { "combustivel", "codcombustival combustival" },
    { "veiculo",
        "codveiculo veiculo codmodelo codgrupo codfilial codcentrodecusto situacao codmedida codcombustivel1 "
        "capacidade1 codcombustivel2 capacidade2 codtipoproprietario nomeproprietario placa cidade uf rntrcantt "
        "anofabricado anomodelo renavam chassi codtipo cor motorizado" },
    { "grupodeveiculo", "codgrupoveiculo grupo" },
    { "centrodecusto", "codcentrodecusto centrodecusto" },
    { "medida", "codmedida unidadedemedida" },
    { "tipoproprietario", "codtipoproprietario proprietario" },
    { "tipoveiculo", "codtipoveiculo tipoveiculo" },
    { "modelo", "codmodelo modelo quantidadeestepe codtipomodelo codmarca codlayout" },
    { "marca", "codmarca marca" },
    { "tipomodelo", "codtipomodelo tipomodelo" },
    { "layoutveiculo", "codlayout descricao" },
    { "viagem", "idviagem codfilial placa codfunc rota situacao obs vlfrete comissao" },
    { "movimentaportaria",
        "idmovimentacao idpotariasaida kmsaida datasaida idportariaentrada kmentrada dataentrada idviagem" },
    { "adiantamento", "idadiantamento idviagem valoradiantamento obs dataadiantamento dataacerto valorgasto" },
    { "despesa", "iddespesa idviagem data coditem qtde valor codfornec pagoadiantamento" },
    { "abastecimento",
        "idabs idviagem codfilial codveiculo data hodometro combustivel qtde codfornec codfunc numdoc "
        "pagoadiantamento valortotal idconta idoperacao" },
    { "banco", "idbanco banco" },
    { "conta", "idconta idbanco agencia conta descricao titular" },
    { "transacoes",
        "idtransacoes filial banco conta iddestinatario tipodestinatario valor data descricao tipooperacao idabs "
        "idviagem idmanutencao idmulta" },
    { "tipooperacaobanco", "id descricao op" },
    { "tipopessoa", "id descricao" },
    { "manutencao",
        "idmanutencao codveiculo codfilial tipo dataentrada datasaida hodometro codfornec situacao descricao idconta "
        "idoperacao" },
    { "manutencaoitem", "idmanutencaoitem idmanutencao servico coditem qtde valorunitario" },
    { "planomanutencao", "idplano servico codmodelo codveiculo intervalokm intervalodias" },
    { "tipodocumento", "codtipodocumento tipodocumento" },
    { "documentoveiculo",
        "iddocumento codveiculo codtipodocumento numero dataemissao datavencimento valor obs nomearquivo tipoarquivo "
        "arquivo" },
    { "multa",
        "idmulta codveiculo codfilial datainfracao local cidade uf codigoinfracao descricao gravidade valor "
        "datanotificacao datavencimento valordesconto datadesconto prazoindicacao situacao codfuncionario idviagem "
        "descontamotorista datapagamento idconta idoperacao" },
};

// Indexes the screens and reports depend on for their joins and filters.
const QStringList expectedIndexes { "IX_MOVIMENTAPORTARIA_IDVIAGEM", "IX_ADIANTAMENTO_IDVIAGEM",
    "IX_DESPESA_IDVIAGEM_VALOR", "IX_ABASTECIMENTO_IDVIAGEM_VALORTOTAL", "IX_TRANSACOES_IDVIAGEM",
    "IX_ABASTECIMENTO_CODVEICULO_DATA", "IX_VIAGEM_PLACA", "IX_MOVIMENTAPORTARIA_DATASAIDA_DATAENTRADA_IDVIAGEM",
    "IX_TRANSACOES_DATA_IDTRANSACOES_VALOR", "IX_TRANSACOES_IDABS", "IX_FUNCIONARIO_NOME", "IX_FORNECEDOR_FANTASIA",
    "IX_HABILITACAO_CODFUNCIONARIO_DATAVENCIMENTO", "IX_HABILITACAO_DATAVENCIMENTO", "IX_PORTARIA_CODFILIAL_PORTARIA",
    "IX_ABASTECIMENTO_CODFILIAL_DATA", "IX_MANUTENCAO_CODVEICULO_DATASAIDA_HODOMETRO", "IX_MANUTENCAOITEM_IDMANUTENCAO",
    "IX_DOCUMENTOVEICULO_CODVEICULO_CODTIPODOCUMENTO_DATAVENCIMENTO", "IX_DOCUMENTOVEICULO_DATAVENCIMENTO",
    "IX_ABASTECIMENTO_CODVEICULO_HODOMETRO_DATA", "IX_MANUTENCAO_CODVEICULO_SITUACAO_HODOMETRO_DATASAIDA",
    "IX_MOVIMENTAPORTARIA_DATAENTRADA", "IX_MULTA_CODVEICULO_DATAINFRACAO", "IX_MULTA_CODFUNCIONARIO_DATAINFRACAO",
    "IX_MULTA_SITUACAO_PRAZOINDICACAO", "IX_MULTA_SITUACAO_DATAVENCIMENTO", "IX_TRANSACOES_IDMULTA" };

// Makes the bank book again without a column a later step added, and its index (SQLite
// drops no column named by a check).
void bankBookWithout(const Database& db, const QString& column)
{
    // Copies the program's definition of the bank book by value, so trimming it here leaves
    // schema::tables() untouched for the other helpers and tests.
    schema::Table book = *schema::findTable("transacoes");
    std::erase_if(book.columns, [&](const schema::Column& c) { return c.name == column; });
    // Every index whose column list names the removed column is dropped from the copy too, since
    // creating an index over a column the table no longer has would fail.
    std::erase_if(book.indexes, [&](const QStringList& c) { return c.contains(column); });
    // The table's rows go with it; the callers run this on a fresh test database before any
    // bank-book row exists.
    db.exec("DROP TABLE transacoes");
    // The trimmed table is made with the engine's own DDL, so its other columns keep the types a
    // new database gives them; the upgrade tests then compare the restored column's type against
    // transacoes.idabs from this table.
    db.exec(schema::createTableSql(book, db.engine()));
    // Indexes are separate statements from the CREATE TABLE and are run one by one.
    for (const QString& sql : schema::createIndexSql(book))
        db.exec(sql);
}

// The WHERE 1 = 0 query returns no rows but its record still lists the columns in stored order;
// names are lowered so that an engine reporting them in another case still matches the lower-case
// lists in expectedTables.
QStringList columnsOf(const Database& db, const QString& table)
{
    const QSqlRecord rec = db.query(QString("SELECT * FROM %1 WHERE 1 = 0").arg(table)).record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i).toLower();
    return names;
}

// True only when exactly one index of that name is found, in sqlite_master on SQLite or in
// pg_indexes on PostgreSQL.
bool indexExists(const Database& db, const QString& name)
{
    const QString sql = db.engine() == Engine::Sqlite
        ? "SELECT COUNT(*) FROM sqlite_master WHERE type = :t AND name = :n"
        : "SELECT COUNT(*) FROM pg_indexes WHERE tablename <> :t AND indexname = :n";
    // PostgreSQL folds unquoted identifiers to lower case, so IX_VIAGEM_PLACA is stored as
    // ix_viagem_placa and is looked up that way; SQLite keeps the name as written.
    return db.scalar(
                 sql, { { ":t", QString("index") }, { ":n", db.engine() == Engine::Sqlite ? name : name.toLower() } })
               .toInt()
        == 1;
}

// A map of row counts for every expected table plus the version table, so a test can compare the
// whole database before and after a migration: a step that reseeds a lookup row or deletes one
// changes the map.
QMap<QString, int> rowCounts(const Database& db)
{
    QMap<QString, int> counts;
    for (const auto& [table, columns] : expectedTables)
        counts[table] = db.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    // The version table is not among expectedTables, so it is counted on its own; a second version
    // row would show up here.
    counts["tramonel_schema"] = db.scalar("SELECT COUNT(*) FROM tramonel_schema").toInt();
    return counts;
}

// Fills only the key, a name, the three columns the duplicate tests check (placa, chassi, renavam)
// and the manufacture year, so every other vehicle column is left to its default.
void insertVehicle(const Database& db, int id, const QString& plate, const QString& chassis, const QString& renavam)
{
    db.exec("INSERT INTO veiculo (codveiculo, veiculo, placa, chassi, renavam, anofabricado) "
            "VALUES (:id, :veiculo, :placa, :chassi, :renavam, :ano)",
        { { ":id", id }, { ":veiculo", QString("CAVALO %1").arg(id) }, { ":placa", plate }, { ":chassi", chassis },
            { ":renavam", renavam }, { ":ano", QDate(2020, 1, 1) } });
}

// The program's steps plus one more that adds a table, as a later release would.
std::vector<schema::Migration> withExtraStep(std::function<void(const Database&)> apply)
{
    // Starts from the program's own steps, which bring a database up to programVersion().
    std::vector<schema::Migration> steps = schema::migrations();
    // The added step is numbered one past the program's version, so on an up-to-date database it
    // is the only step migrate has to run.
    steps.push_back({ schema::programVersion() + 1, "passo de teste", std::move(apply) });
    return steps;
}

void addExtraTable(const Database& db)
{
    // IF NOT EXISTS lets the step run over a table it has already made without failing.
    db.exec("CREATE TABLE IF NOT EXISTS teste_extra (id INTEGER NOT NULL)");
}

// Identifier columns that the first release declared NUMERIC on PostgreSQL.
const QStringList firstReleaseNumericIds { "filial.codigo", "portaria.codigoportaria", "portaria.codfilial",
    "veiculo.codveiculo", "veiculo.codmodelo", "veiculo.codgrupo", "veiculo.codfilial", "veiculo.codcentrodecusto",
    "veiculo.codmedida", "veiculo.codcombustivel1", "veiculo.codcombustivel2", "veiculo.codtipoproprietario",
    "veiculo.codtipo", "modelo.codmodelo", "modelo.codtipomodelo", "modelo.codmarca", "modelo.codlayout",
    "abastecimento.idconta", "abastecimento.idoperacao", "transacoes.idtransacoes", "transacoes.filial",
    "transacoes.banco", "transacoes.conta", "transacoes.iddestinatario", "transacoes.tipodestinatario",
    "transacoes.tipooperacao", "transacoes.idabs", "transacoes.idviagem", "tipooperacaobanco.id", "tipopessoa.id" };

// Declared type of every column, "table.column" -> type as the engine reports it.
QMap<QString, QString> declaredTypes(const Database& db)
{
    QMap<QString, QString> types;
    for (const schema::Table& t : schema::tables()) {
        QSqlQuery q = db.engine() == Engine::Sqlite
            ? db.query(QString("SELECT name, type FROM pragma_table_info('%1')").arg(t.name))
            : db.query("SELECT column_name, data_type FROM information_schema.columns "
                       "WHERE table_schema = current_schema() AND table_name = :t",
                { { ":t", t.name } });
        // Keys are built as "table.column" with the column lowered, and types are upper-cased, so
        // "bigint" from PostgreSQL and "BIGINT" compare equal and both engines share one form;
        // tables outside schema::tables(), such as teste_extra, are not read.
        while (q.next())
            types[t.name + '.' + q.value(0).toString().toLower()] = q.value(1).toString().toUpper();
    }
    return types;
}

// The database as the first release left it: version 1, identifiers NUMERIC on
// PostgreSQL, the trip's child tables indexed by trip number alone.
void makeFirstRelease(const Database& db)
{
    // Only PostgreSQL gets its identifier columns turned back to NUMERIC; on SQLite the declared
    // types are left as a new database has them.
    if (db.engine() == Engine::Postgres)
        for (const QString& column : firstReleaseNumericIds) {
            const QStringList tc = column.split('.');
            // Each entry of firstReleaseNumericIds is split into table and column, e.g.
            // "veiculo.codveiculo" gives ALTER TABLE veiculo ALTER COLUMN codveiculo TYPE NUMERIC.
            db.exec(QString("ALTER TABLE %1 ALTER COLUMN %2 TYPE NUMERIC").arg(tc[0], tc[1]));
        }
    // The composite indexes of later releases are dropped and the first release's single-column
    // ones made again, so the upgrade has to swap them back; IF EXISTS keeps this from failing
    // where an index is not there.
    db.exec("DROP INDEX IF EXISTS IX_ABASTECIMENTO_IDVIAGEM_VALORTOTAL");
    db.exec("DROP INDEX IF EXISTS IX_DESPESA_IDVIAGEM_VALOR");
    db.exec("DROP INDEX IF EXISTS IX_ABASTECIMENTO_CODFILIAL_DATA");
    db.exec("CREATE INDEX IX_ABASTECIMENTO_IDVIAGEM ON abastecimento (idviagem)");
    db.exec("CREATE INDEX IX_DESPESA_IDVIAGEM ON despesa (idviagem)");
    db.exec("DROP INDEX IF EXISTS IX_TRANSACOES_DATA_IDTRANSACOES_VALOR");
    db.exec("CREATE INDEX IX_TRANSACOES_DATA ON transacoes (data)");
    // The version is set to 1 last, so the following migrate runs every step after the first
    // release over this shape.
    db.exec("UPDATE tramonel_schema SET versao = :v", { { ":v", 1 } });
}

// A transaction of a fueling of a trip, with every reference filled in.
void insertTransaction(const Database& db)
{
    // Every reference column is filled, and the identifier 123456789012 is above 2147483647, the
    // largest 32-bit integer, so converting the identifiers to a narrower type, or a value being
    // cut, would show up in transactionRow; the amount -250.5 keeps a fraction.
    db.exec("INSERT INTO transacoes (idtransacoes, filial, banco, conta, iddestinatario, tipodestinatario, valor, "
            "data, descricao, tipooperacao, idabs, idviagem) VALUES (:id, 2, 3, 4, 5, 1, -250.5, :data, "
            "'ABASTECIMENTO', 2, 77, 88)",
        { { ":id", 123456789012LL }, { ":data", QDate(2026, 3, 5) } });
}

QStringList transactionRow(const Database& db)
{
    // Reads the same ten numeric columns before and after an upgrade so the two lists can be
    // compared.
    QSqlQuery q = db.query("SELECT idtransacoes, filial, banco, conta, iddestinatario, tipodestinatario, valor, "
                           "tipooperacao, idabs, idviagem FROM transacoes");
    QStringList row;
    // Each value is read as a double and printed with two decimals, so the same number stored as
    // NUMERIC or as BIGINT gives the same text: 2 becomes "2.00" either way, and -250.5 becomes
    // "-250.50".
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            row << QString::number(q.value(i).toDouble(), 'f', 2);
    return row;
}

QStringList backupsIn(const QString& dir)
{
    // Lists only plain files ending in .bak, the ending the upgrade copies are checked to have.
    return QDir(dir).entryList({ "*.bak" }, QDir::Files);
}

} // namespace

// Most tests run once per engine through test::addEngineRows(); each opens a fresh TestDatabase,
// which is already at programVersion() unless it is opened with false, as in
// upgradeCopiesAnExistingSqliteFile.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void createsEveryTableAndColumn_data() { test::addEngineRows(); }
    void createsEveryTableAndColumn()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        // A new database stores the program's own schema version.
        QCOMPARE(schema::storedVersion(db), schema::programVersion());
        // The table count must match, so a table added to schema::tables() without being listed in
        // expectedTables fails here.
        QCOMPARE(int(schema::tables().size()), int(expectedTables.size()));
        for (const auto& [table, columns] : expectedTables)
            QCOMPARE(columnsOf(db, table), columns.split(' '));
        for (const QString& index : expectedIndexes)
            QVERIFY2(indexExists(db, index), qPrintable(index));
        // Besides the fixed list, every index that a table definition declares must exist under
        // the name schema::indexName gives it.
        for (const schema::Table& table : schema::tables())
            for (const QStringList& columns : table.indexes)
                QVERIFY2(indexExists(db, schema::indexName(table.name, columns)), qPrintable(table.name));
        // No foreign key: a trip is deleted while its children still point at it.
        db.exec("INSERT INTO viagem (idviagem, placa) VALUES (:id, :placa)", { { ":id", 1 }, { ":placa", "ABC1D23" } });
        db.exec("INSERT INTO despesa (iddespesa, idviagem) VALUES (:id, :viagem)", { { ":id", 1 }, { ":viagem", 1 } });
        QCOMPARE(db.exec("DELETE FROM viagem WHERE idviagem = :id", { { ":id", 1 } }), 1);
    }

    void migratingAgainChangesNothing_data() { test::addEngineRows(); }
    void migratingAgainChangesNothing()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        insertVehicle(db, 1, "ABC1D23", "9BWZZZ377VT004251", "00123456789");
        const auto before = rowCounts(db);

        // Migrating an up-to-date database starts and ends at programVersion(), makes no backup
        // copy and, as the row counts show, seeds no lookup row a second time.
        const schema::MigrationResult again = schema::migrate(db);
        QCOMPARE(again.from, schema::programVersion());
        QCOMPARE(again.to, schema::programVersion());
        QVERIFY(again.backupPath.isEmpty());
        QCOMPARE(rowCounts(db), before);

        // A step interrupted after its work but before its number was written runs
        // again over what it already made.
        db.exec("UPDATE tramonel_schema SET versao = :v", { { ":v", 0 } });
        // From version 0 every step runs again over tables and rows that already exist, so each
        // step has to skip what it finds instead of failing or inserting duplicates.
        const schema::MigrationResult rerun = schema::migrate(db);
        QCOMPARE(rerun.from, 0);
        QCOMPARE(rerun.to, schema::programVersion());
        QCOMPARE(rowCounts(db), before);
        // Even though steps ran, no .bak file appears in the SQLite database's folder.
        if (db.engine() == Engine::Sqlite)
            QVERIFY(backupsIn(QFileInfo(db.settings().sqlitePath).absolutePath()).isEmpty());
    }

    void identifiersAreOneTypeInANewDatabase_data() { test::addEngineRows(); }
    void identifiersAreOneTypeInANewDatabase()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const QMap<QString, QString> types = declaredTypes(t.db());
        // A new database declares integer identifiers as INTEGER on SQLite and BIGINT on
        // PostgreSQL.
        const QString expected = Engine(engine) == Engine::Sqlite ? "INTEGER" : "BIGINT";
        // The columns the first release made NUMERIC must have this same type in a new database,
        // and so must every column whose definition says Integer.
        for (const QString& column : firstReleaseNumericIds)
            QCOMPARE(types.value(column), expected);
        for (const schema::Table& table : schema::tables())
            for (const schema::Column& c : table.columns)
                if (c.type == schema::Type::Integer)
                    QVERIFY2(types.value(table.name + '.' + c.name) == expected, qPrintable(table.name + '.' + c.name));
    }

    void upgradeMakesIdentifiersOneType_data() { test::addEngineRows(); }
    void upgradeMakesIdentifiersOneType()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        // The database is put back in its first-release shape, and a transaction row is read
        // before the upgrade so its values can be compared after it.
        makeFirstRelease(db);
        insertTransaction(db);
        const QStringList row = transactionRow(db);
        // On PostgreSQL this confirms that the downgrade really made the identifiers NUMERIC
        // before the upgrade is tried.
        if (db.engine() == Engine::Postgres)
            QCOMPARE(declaredTypes(db).value("veiculo.codveiculo"), QString("NUMERIC"));

        // Upgrades from version 1 to the program's version.
        QCOMPARE(schema::migrate(db).to, schema::programVersion());
        const QMap<QString, QString> upgraded = declaredTypes(db);
        if (db.engine() == Engine::Postgres)
            for (const schema::Table& table : schema::tables())
                for (const schema::Column& c : table.columns)
                    if (c.type == schema::Type::Integer)
                        QVERIFY2(upgraded.value(table.name + '.' + c.name) == "BIGINT",
                            qPrintable(table.name + '.' + c.name));
        // The same text before and after means no value was rounded or cut by the type change.
        QCOMPARE(transactionRow(db), row);
        // The upgrade must replace the first release's single-column indexes with the composite
        // ones and leave none of the old ones behind.
        QVERIFY(indexExists(db, "IX_ABASTECIMENTO_IDVIAGEM_VALORTOTAL"));
        QVERIFY(indexExists(db, "IX_DESPESA_IDVIAGEM_VALOR"));
        QVERIFY(!indexExists(db, "IX_ABASTECIMENTO_IDVIAGEM"));
        QVERIFY(!indexExists(db, "IX_DESPESA_IDVIAGEM"));
        QVERIFY(indexExists(db, "IX_ABASTECIMENTO_CODFILIAL_DATA"));
        QVERIFY(indexExists(db, "IX_TRANSACOES_DATA_IDTRANSACOES_VALOR"));
        QVERIFY(!indexExists(db, "IX_TRANSACOES_DATA"));

        // Run again from the first release's number: nothing changes.
        db.exec("UPDATE tramonel_schema SET versao = :v", { { ":v", 1 } });
        // Running again from version 1 over an already converted database must change neither the
        // types nor the stored values.
        QCOMPARE(schema::migrate(db).to, schema::programVersion());
        QCOMPARE(declaredTypes(db), upgraded);
        QCOMPARE(transactionRow(db), row);
    }

    void identifierWithAFractionIsNotConverted()
    {
        // Only PostgreSQL had NUMERIC identifier columns in the first release, so only there can
        // an identifier hold a fraction; the test is skipped without such a server.
        if (!test::engines().contains(Engine::Postgres))
            QSKIP("TRAMONEL_TEST_PG names no PostgreSQL server");
        test::TestDatabase t { Engine::Postgres };
        const Database& db = t.db();
        makeFirstRelease(db);
        // 4.5 cannot become an integer without losing its fraction, so the conversion has to stop
        // rather than round it.
        db.exec("INSERT INTO tipopessoa (id, descricao) VALUES (4.5, 'MEIO')");
        try {
            schema::migrate(db);
            QFAIL("an identifier with a fraction must stop the upgrade");
        } catch (const DbError& e) {
            // The error names the offending column as "table.column", so the row can be found.
            QVERIFY2(e.text().contains("tipopessoa.id"), qPrintable(e.text()));
        }
        // Steps already finished keep their number, 2 here, while the failing step is undone: the
        // column is still NUMERIC and the row still holds 4.5.
        QCOMPARE(schema::storedVersion(db), 2);
        QCOMPARE(declaredTypes(db).value("tipopessoa.id"), QString("NUMERIC"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tipopessoa WHERE id = 4.5").toInt(), 1);
    }

    void newerSchemaIsRefused_data() { test::addEngineRows(); }
    void newerSchemaIsRefused()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        // A version number one past what this program knows.
        const int newer = schema::programVersion() + 1;
        db.exec("UPDATE tramonel_schema SET versao = :v", { { ":v", newer } });
        try {
            schema::migrate(db);
            QFAIL("a newer schema must be refused");
        } catch (const schema::SchemaTooNew& e) {
            // The refusal message must say the database was made by a newer Tramonel and give both
            // numbers, the stored schema and the highest this program knows.
            QVERIFY2(e.text().contains("foi criado por uma versão mais nova do Tramonel"), qPrintable(e.text()));
            QVERIFY2(
                e.text().contains(
                    QString("(esquema %1; este programa conhece até %2)").arg(newer).arg(schema::programVersion())),
                qPrintable(e.text()));
        }
        // Refusing leaves the stored version untouched and no transaction open after the throw.
        QCOMPARE(schema::storedVersion(db), newer);
        QVERIFY(!db.inTransaction());
    }

    void upgradeCopiesAnExistingSqliteFile_data() { test::addEngineRows(); }
    void upgradeCopiesAnExistingSqliteFile()
    {
        QFETCH(int, engine);
        // Opened with false, the database is not yet migrated, so the first migrate below starts
        // from 0.
        test::TestDatabase t { Engine(engine), false };
        const Database& db = t.db();
        const bool sqlite = db.engine() == Engine::Sqlite;
        const QString dir = sqlite ? QFileInfo(db.settings().sqlitePath).absolutePath() : QString();

        const schema::MigrationResult created = schema::migrate(db);
        QCOMPARE(created.from, 0);
        // Coming from version 0 there is nothing to copy, so no backup path is returned and no
        // .bak file is made.
        QVERIFY2(created.backupPath.isEmpty(), "a new database has nothing to copy");
        if (sqlite)
            QVERIFY(backupsIn(dir).isEmpty());
        insertVehicle(db, 1, "ABC1D23", "9BWZZZ377VT004251", "00123456789");

        // The database is now at the program's version, so only the added step runs and a copy is
        // due before it.
        const auto steps = withExtraStep(addExtraTable);
        const schema::MigrationResult upgraded = schema::migrate(db, steps);
        QCOMPARE(upgraded.from, schema::programVersion());
        QCOMPARE(upgraded.to, schema::programVersion() + 1);
        QVERIFY(schema::tableExists(db, "teste_extra"));
        // PostgreSQL gets no file copy, so its backup path stays empty and the file checks are
        // skipped.
        if (!sqlite) {
            QVERIFY(upgraded.backupPath.isEmpty());
            return;
        }
        const QFileInfo copy(upgraded.backupPath);
        QCOMPARE(copy.absolutePath(), dir);
        // The copy sits next to the database and is named after it, then "antes-v" with the
        // version being reached, then eight digits, a dash and four digits, ending in .bak.
        QVERIFY2(QRegularExpression(QString(R"(^test\.db\.antes-v%1-\d{8}-\d{4}\.bak$)").arg(upgraded.to))
                     .match(copy.fileName())
                     .hasMatch(),
            qPrintable(copy.fileName()));

        // The copy is the database as it was before the step.
        data::ConnectionSettings s;
        s.sqlitePath = copy.absoluteFilePath();
        // The copy is opened as its own connection named "backup", so reading it does not disturb
        // the test database.
        Database old = Database::open(s, "backup");
        QCOMPARE(schema::storedVersion(old), schema::programVersion());
        QVERIFY(!schema::tableExists(old, "teste_extra"));
        QCOMPARE(old.scalar("SELECT placa FROM veiculo WHERE codveiculo = :id", { { ":id", 1 } }).toString(),
            QString("ABC1D23"));
        old.close();

        // Up to date now: no further copy.
        QVERIFY(schema::migrate(db, steps).backupPath.isEmpty());
        // After the second migrate, which ran no step, the folder still holds exactly one .bak
        // file.
        QCOMPARE(backupsIn(dir).size(), 1);
    }

    // A database of the release before the upkeep tables gets them with their indexes and
    // document types, and the lookup rows its users removed stay removed.
    void upgradeAddsTheUpkeepTables_data() { test::addEngineRows(); }
    void upgradeAddsTheUpkeepTables()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        // These tables are dropped to rebuild the shape a version 8 database had.
        const QStringList upkeep { "documentoveiculo", "tipodocumento", "planomanutencao", "manutencaoitem",
            "manutencao" };
        for (const QString& table : upkeep)
            db.exec("DROP TABLE " + table);
        // An abastecimento index the upgrade from 8 must make again.
        db.exec("DROP INDEX IX_ABASTECIMENTO_CODVEICULO_HODOMETRO_DATA");
        // The bank book as the release before had it.
        bankBookWithout(db, "idmanutencao");
        // A seeded fuel row is removed so the test can check that the upgrade does not put it
        // back.
        db.exec("DELETE FROM combustivel WHERE codcombustival = :id", { { ":id", 6 } });
        // Types are read after the bank book is remade, so transacoes.idabs has the type the
        // recreated table gives it.
        const QMap<QString, QString> types = declaredTypes(db);
        // The database now claims version 8, so migrate runs the steps after it.
        db.exec("UPDATE tramonel_schema SET versao = :v", { { ":v", 8 } });

        QCOMPARE(schema::migrate(db).to, schema::programVersion());
        // The bank book names a workshop order as a new database's does.
        QVERIFY(indexExists(db, "IX_TRANSACOES_IDMANUTENCAO"));
        // The added column gets the same declared type as idabs, the other reference column of the
        // bank book.
        QCOMPARE(declaredTypes(db).value("transacoes.idmanutencao"), types.value("transacoes.idabs"));
        // Text in idmanutencao is refused on every engine.
        QVERIFY_THROWS_EXCEPTION(
            DbError, db.exec("INSERT INTO transacoes (idtransacoes, idmanutencao) VALUES (77, 'OS 1')"));
        // The step runs again over what it added.
        db.exec("UPDATE tramonel_schema SET versao = :v", { { ":v", 8 } });
        QCOMPARE(schema::migrate(db).to, schema::programVersion());
        // After the second run no table of schema::tables() is missing.
        QVERIFY(schema::missingTables(db).isEmpty());
        QVERIFY(indexExists(db, "IX_ABASTECIMENTO_CODVEICULO_HODOMETRO_DATA"));
        for (const schema::Table& table : schema::tables())
            if (upkeep.contains(table.name))
                for (const QStringList& columns : table.indexes)
                    QVERIFY2(indexExists(db, schema::indexName(table.name, columns)), qPrintable(table.name));
        // The document types are seeded once, seven rows, even though the step ran twice.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tipodocumento").toInt(), 7);
        // The fuel row removed before the upgrade stays removed.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM combustivel WHERE codcombustival = :id", { { ":id", 6 } }).toInt(), 0);
        // The new tables' references are kept by the database too.
        QVERIFY_THROWS_EXCEPTION(DbError,
            db.exec("INSERT INTO documentoveiculo (iddocumento, codveiculo) VALUES (:id, :v)",
                { { ":id", 1 }, { ":v", 99 } }));
    }

    // A database of the release before the fines gets their table with its indexes and keys,
    // and the bank book its column naming a fine; the step runs again over what it added.
    void upgradeAddsTheFines_data() { test::addEngineRows(); }
    void upgradeAddsTheFines()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        // Drops the fines table, an index and the bank book's idmulta column to rebuild the
        // version 9 shape.
        db.exec("DROP TABLE multa");
        db.exec("DROP INDEX IX_MOVIMENTAPORTARIA_IDVIAGEM_DATASAIDA_DATAENTRADA");
        bankBookWithout(db, "idmulta");
        const QMap<QString, QString> types = declaredTypes(db);

        // Two runs from version 9: the second shows the step runs again over what the first added.
        for (int run = 0; run < 2; ++run) {
            db.exec("UPDATE tramonel_schema SET versao = :v", { { ":v", 9 } });
            QCOMPARE(schema::migrate(db).to, schema::programVersion());
            QVERIFY(schema::missingTables(db).isEmpty());
            // The added idmulta column has the same declared type as idabs.
            QCOMPARE(declaredTypes(db).value("transacoes.idmulta"), types.value("transacoes.idabs"));
            for (const QStringList& columns : schema::findTable("multa")->indexes)
                QVERIFY(indexExists(db, schema::indexName("multa", columns)));
            QVERIFY(indexExists(db, "IX_TRANSACOES_IDMULTA"));
            QVERIFY(indexExists(db, "IX_MOVIMENTAPORTARIA_IDVIAGEM_DATASAIDA_DATAENTRADA"));
        }
        // A fine pointing at vehicle 99, which does not exist, is refused, as is the gravity value
        // "ALTA".
        QVERIFY_THROWS_EXCEPTION(DbError,
            db.exec("INSERT INTO multa (idmulta, codveiculo) VALUES (:id, :v)", { { ":id", 1 }, { ":v", 99 } }));
        QVERIFY_THROWS_EXCEPTION(DbError,
            db.exec("INSERT INTO multa (idmulta, gravidade) VALUES (:id, :g)", { { ":id", 1 }, { ":g", "ALTA" } }));
    }

    void failedStepLeavesTheDatabaseAsItWas_data() { test::addEngineRows(); }
    void failedStepLeavesTheDatabaseAsItWas()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        // The extra step makes its table and then fails on a table that does not exist, so migrate
        // has to undo the table it just made.
        const auto steps = withExtraStep([](const Database& d) {
            addExtraTable(d);
            d.exec("INSERT INTO tabela_que_nao_existe (id) VALUES (:id)", { { ":id", 1 } });
        });
        try {
            schema::migrate(db, steps);
            QFAIL("the failing step should have thrown");
        } catch (const DbError& e) {
            // The error names the version of the step that failed.
            QVERIFY2(e.text().contains(QString("versão %1").arg(schema::programVersion() + 1)), qPrintable(e.text()));
        }
        // After the failure the version is unchanged, the step's table is gone and no transaction
        // is left open.
        QCOMPARE(schema::storedVersion(db), schema::programVersion());
        QVERIFY(!schema::tableExists(db, "teste_extra"));
        QVERIFY(!db.inTransaction());
    }

    void duplicateKeysAreRefusedByName_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("constraint");
        const QString vehicle = "INSERT INTO veiculo (codveiculo, placa, chassi, renavam) VALUES (:id, :p, :c, :r)";
        for (Engine e : test::engines()) {
            const QString name = test::engineName(e);
            // Each statement holds four space-separated values, id, plate, chassis and registry,
            // and only one of them repeats the vehicle the test inserts first, so each row hits
            // one constraint.
            QTest::newRow(qPrintable(name + " placa")) << int(e) << "2 ABC1D23 CHASSI2 RENAVAM2"
                                                       << "PK_VEICULOPLACA";
            QTest::newRow(qPrintable(name + " chassi")) << int(e) << "2 XYZ9K87 9BWZZZ377VT004251 RENAVAM2"
                                                        << "PK_VEICULOCHASSI";
            QTest::newRow(qPrintable(name + " renavam")) << int(e) << "2 XYZ9K87 CHASSI2 00123456789"
                                                         << "PK_VEICULORENAVAM";
            // Same identifier 1 with fresh unique values, so only the primary key is hit.
            QTest::newRow(qPrintable(name + " codveiculo")) << int(e) << "1 XYZ9K87 CHASSI2 RENAVAM2"
                                                            << "PK_VEICULO";
        }
    }
    void duplicateKeysAreRefusedByName()
    {
        QFETCH(int, engine);
        QFETCH(QString, statement);
        QFETCH(QString, constraint);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        insertVehicle(db, 1, "ABC1D23", "9BWZZZ377VT004251", "00123456789");
        // Splitting on spaces gives the four values in that order.
        const QStringList v = statement.split(' ');
        try {
            insertVehicle(db, v[0].toInt(), v[1], v[2], v[3]);
            QFAIL("the duplicate should have been refused");
        } catch (const DbError& e) {
            // The error must be recognised as a unique violation, carry the constraint's name and
            // show it in the text as "(TRAMONEL.name)".
            QVERIFY(e.isUniqueViolation());
            QCOMPARE(e.constraint(), constraint);
            QVERIFY2(e.text().contains(QString("(TRAMONEL.%1)").arg(constraint)), qPrintable(e.text()));
        }
        // The refused insert leaves only the first vehicle.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM veiculo").toInt(), 1);
    }

    void duplicateIdentifiersAreUniqueViolations_data() { test::addEngineRows(); }
    void duplicateIdentifiersAreUniqueViolations()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        // Every table keeps one row per identifier.
        for (const schema::Table& table : schema::tables()) {
            // A plan without an interval is refused before its identifier is looked at.
            const bool plan = table.name == "planomanutencao";
            // Inserts only the table's key, e.g. "INSERT INTO viagem (<key>) VALUES (:id)"; for
            // planomanutencao it becomes "INSERT INTO planomanutencao (<key>, intervalodias)
            // VALUES (:id, 30)".
            const QString insert = QString("INSERT INTO %1 (%2%3) VALUES (:id%4)")
                                       .arg(table.name, table.key, plan ? ", intervalodias" : "", plan ? ", 30" : "");
            // The first insert with 900 must succeed on every table, so no other column may be
            // required there.
            db.exec(insert, { { ":id", 900 } });
            try {
                db.exec(insert, { { ":id", 900 } });
                QFAIL(qPrintable(table.name + ": duplicate identifier accepted"));
            } catch (const DbError& e) {
                QVERIFY2(e.isUniqueViolation(), qPrintable(e.text()));
                // Each primary key is named "PK_" followed by the upper-cased table name, e.g.
                // PK_VIAGEM.
                QCOMPARE(e.constraint(), "PK_" + table.name.toUpper());
            }
        }
        // The bank-transaction number arrives as zero-padded text and is the number it spells.
        db.exec("INSERT INTO transacoes (idtransacoes) VALUES (:id)", { { ":id", QString("000000000001") } });
        // The number 1 collides with the row inserted as "000000000001", which shows the text was
        // stored as the number 1.
        QVERIFY_THROWS_EXCEPTION(
            DbError, db.exec("INSERT INTO transacoes (idtransacoes) VALUES (:id)", { { ":id", 1 } }));
        // The largest identifier is still 900 from the loop above, not the padded text, so the sum
        // is 901.
        QCOMPARE(db.scalar("SELECT MAX(idtransacoes) + 1 FROM transacoes").toLongLong(), 901);
        // Missing plates, chassis or registry numbers are not duplicates of each other.
        insertVehicle(db, 1, "", "", "");
        insertVehicle(db, 2, "", "", "");
    }

    void wrongValuesAreRefusedOnEveryEngine_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        for (Engine e : test::engines()) {
            // Makes a named row prefixed by the engine's name and returns a pointer to it, so each
            // data line can stream its four values.
            const auto row
                = [&](const char* name) { return &QTest::newRow(qPrintable(test::engineName(e) + ' ' + name)); };
            *row("plate of 10") << int(e) << "viagem.placa" << QVariant("ABC1234567") << true;
            *row("plate of 11") << int(e) << "viagem.placa" << QVariant("ABC12345678") << false;
            *row("situation of 1") << int(e) << "fornecedor.situacao" << QVariant("A") << true;
            *row("situation of 2") << int(e) << "fornecedor.situacao" << QVariant("AI") << false;
            *row("accented name") << int(e) << "fornecedor.uf" << QVariant("SÃ") << true;
            *row("house number as text") << int(e) << "funcionario.numero" << QVariant("123") << true;
            *row("house number not a number") << int(e) << "funcionario.numero" << QVariant("12A") << false;
            *row("branch number not a number") << int(e) << "filial.numero" << QVariant("S/N") << false;
            *row("amount") << int(e) << "transacoes.valor" << QVariant(-150.25) << true;
            *row("date") << int(e) << "movimentaportaria.datasaida" << QVariant(QDate(2026, 12, 12)) << true;
            *row("date not a date") << int(e) << "movimentaportaria.datasaida" << QVariant("ONTEM") << false;
            *row("plan every 30 days") << int(e) << "planomanutencao.intervalodias" << QVariant(30) << true;
            *row("plan every 0 days") << int(e) << "planomanutencao.intervalodias" << QVariant(0) << false;
            *row("plan every 10000 km") << int(e) << "planomanutencao.intervalokm" << QVariant(10000) << true;
            *row("order of no vehicle") << int(e) << "manutencao.codveiculo" << QVariant(99) << false;
            *row("order of no type") << int(e) << "manutencao.tipo" << QVariant("REVISAO") << false;
            *row("document of no type") << int(e) << "documentoveiculo.codtipodocumento" << QVariant(99) << false;
            *row("document type CRLV") << int(e) << "documentoveiculo.codtipodocumento" << QVariant(1) << true;
            *row("file of text") << int(e) << "documentoveiculo.tipoarquivo" << QVariant("TXT") << false;
            *row("file bytes") << int(e) << "documentoveiculo.arquivo" << QVariant(QByteArray("%PDF-\0\xFF", 7))
                               << true;
        }
    }
    void wrongValuesAreRefusedOnEveryEngine()
    {
        QFETCH(int, engine);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        const QString table = column.section('.', 0, 0);
        // Builds an insert of the table's key plus the tested column, e.g. "viagem.placa" gives
        // INSERT INTO viagem (<key>, placa) VALUES (:id, :v) with id 1.
        const QString sql = QString("INSERT INTO %1 (%2, %3) VALUES (:id, :v)")
                                .arg(table, schema::findTable(table)->key, column.section('.', 1));
        bool ok = true;
        try {
            db.exec(sql, { { ":id", 1 }, { ":v", value } });
        } catch (const DbError& e) {
            ok = false;
            // Each test starts from an empty table, so a refusal has to come from a type, check or
            // reference, never from a duplicate key.
            QVERIFY(!e.isUniqueViolation());
        }
        QCOMPARE(ok, accepted);
        // A refused value leaves no row and an accepted one exactly one.
        QCOMPARE(db.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(), accepted ? 1 : 0);
    }

    void sqliteDatesKeepTheirSortableForm()
    {
        test::TestDatabase t(Engine::Sqlite);
        // A date written any other way would sort and compare wrongly against the others.
        QVERIFY_THROWS_EXCEPTION(DbError,
            t.db().exec("INSERT INTO despesa (iddespesa, data) VALUES (:id, :d)",
                { { ":id", 1 }, { ":d", QString("12/12/2026") } }));
        // A QDateTime is accepted and, as the next check shows, stored as "2026-12-12 22:15:00",
        // the form that sorts and compares in order.
        t.db().exec("INSERT INTO despesa (iddespesa, data) VALUES (:id, :d)",
            { { ":id", 1 }, { ":d", QDateTime(QDate(2026, 12, 12), QTime(22, 15)) } });
        QCOMPARE(t.db().scalar("SELECT data FROM despesa").toString(), QString("2026-12-12 22:15:00"));
    }

    void sqliteFileIsSafeAndShared()
    {
        test::TestDatabase t;
        const Database& db = t.db();
        // WAL mode lets a reader see the last committed state while another connection is writing,
        // checked below.
        QCOMPARE(db.scalar("PRAGMA journal_mode").toString().toLower(), QString("wal"));
        QCOMPARE(db.scalar("PRAGMA synchronous").toInt(), 2); // FULL: a commit survives a power cut
        // A busy timeout above zero makes a connection wait for a lock rather than fail at once.
        QVERIFY(db.scalar("PRAGMA busy_timeout").toInt() > 0);

        // A second connection reads the last committed state while a write is under way.
        Database other = Database::open(t.settings(), "other");
        data::Transaction tx(db);
        insertVehicle(db, 1, "ABC1D23", "CHASSI1", "RENAVAM1");
        // While the transaction on db is open, the other connection still counts no vehicle; after
        // the commit it counts one.
        QCOMPARE(other.scalar("SELECT COUNT(*) FROM veiculo").toInt(), 0);
        tx.commit();
        QCOMPARE(other.scalar("SELECT COUNT(*) FROM veiculo").toInt(), 1);
        // The second connection is closed before the test database goes away.
        other.close();
    }

    void lookupRowsAreSeededInUpperCase_data() { test::addEngineRows(); }
    void lookupRowsAreSeededInUpperCase()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        for (const char* table :
            { "combustivel", "medida", "grupodeveiculo", "centrodecusto", "tipoproprietario", "tipoveiculo", "marca",
                "tipomodelo", "layoutveiculo", "tipopessoa", "tipooperacaobanco", "tipodocumento" }) {
            const schema::Table* def = schema::findTable(table);
            // The seeded text is taken from each definition's second column and read in key order.
            const QString name = def->columns.at(1).name;
            auto q = db.query(QString("SELECT %1 FROM %2 ORDER BY %3").arg(name, def->name, def->key));
            int rows = 0;
            for (; q.next(); ++rows) {
                const QString value = q.value(0).toString();
                // Each value must be non-empty and already upper-case, i.e. unchanged by
                // toUpper().
                QVERIFY2(!value.isEmpty() && value == value.toUpper(), qPrintable(QString(table) + ": " + value));
            }
            // Every lookup table gets at least three rows.
            QVERIFY2(rows >= 3, table);
        }
        // Collects the first column of every row of a query into a list.
        auto names = [&](const QString& sql) {
            QStringList list;
            for (auto q = db.query(sql); q.next();)
                list << q.value(0).toString();
            return list;
        };
        // The document types must be exactly these seven, in key order, accent included.
        QCOMPARE(names("SELECT tipodocumento FROM tipodocumento ORDER BY codtipodocumento"),
            QStringList({ "CRLV", "IPVA", "SEGURO", "RNTRC-ANTT", "CRONOTACÓGRAFO", "AET", "OUTRO" }));
        // || joins id and description, e.g. "1=FORNECEDOR", so numbers and names are checked
        // together.
        QCOMPARE(names("SELECT id || '=' || descricao FROM tipopessoa ORDER BY id"),
            QStringList({ "1=FORNECEDOR", "2=CLIENTE", "3=FUNCIONARIO" }));
        QCOMPARE(names("SELECT combustival FROM combustivel WHERE combustival IN ('DIESEL S10', 'GASOLINA', 'ETANOL')")
                     .size(),
            3);
        for (const char* layout : { "4X2", "6X2", "6X4", "CARRETA 3 EIXOS" })
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM layoutveiculo WHERE descricao = :d", { { ":d", QString(layout) } })
                         .toInt(),
                1);
        // The sign in front of the amount decides credit or debit.
        const QStringList debits = names("SELECT descricao FROM tipooperacaobanco WHERE op = '-'");
        // A NULL sign counts as a credit, alongside '+'.
        const QStringList credits = names("SELECT descricao FROM tipooperacaobanco WHERE op = '+' OR op IS NULL");
        QVERIFY(debits.contains("SAQUE") && debits.contains("PAGAMENTO") && debits.contains("TRANSFERENCIA ENVIADA"));
        QVERIFY(credits.contains("DEPOSITO") && credits.contains("TRANSFERENCIA RECEBIDA"));
        // The two lists together cover every operation type, so none has a sign outside '+', '-'
        // or NULL.
        QCOMPARE(debits.size() + credits.size(), db.scalar("SELECT COUNT(*) FROM tipooperacaobanco").toInt());
        // No user account is seeded.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM usuario").toInt(), 0);
    }

    void constraintNamesFollowTheColumns_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("constraint");
        // A single "table.column" of a unique column maps to its constraint name whatever the
        // case; a column without one, two columns at once or an unknown table map to an empty
        // string.
        QTest::newRow("plate") << "veiculo.placa"
                               << "PK_VEICULOPLACA";
        QTest::newRow("chassis") << "veiculo.chassi"
                                 << "PK_VEICULOCHASSI";
        QTest::newRow("registry") << "veiculo.renavam"
                                  << "PK_VEICULORENAVAM";
        QTest::newRow("upper case") << "VEICULO.PLACA"
                                    << "PK_VEICULOPLACA";
        QTest::newRow("trip number") << "viagem.idviagem"
                                     << "PK_VIAGEM";
        QTest::newRow("transaction") << "transacoes.idtransacoes"
                                     << "PK_TRANSACOES";
        QTest::newRow("plate of a trip") << "viagem.placa"
                                         << "";
        QTest::newRow("two columns") << "veiculo.placa,veiculo.chassi"
                                     << "";
        QTest::newRow("unknown") << "nada.placa"
                                 << "";
    }
    void constraintNamesFollowTheColumns()
    {
        QFETCH(QString, columns);
        QFETCH(QString, constraint);
        // Compares schema::constraintForColumns with the expected name, no database needed.
        QCOMPARE(schema::constraintForColumns(columns), constraint);
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
