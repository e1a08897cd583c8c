#include "data/Database.h"
#include "data/SqlValues.h"
#include "schema/Tables.h"
#include "schema/demo/BulkInsert.h"
#include "schema/demo/DemoData.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace tramonel;
using data::Database;
using data::Engine;

namespace {

const QStringList filledTables { "filial", "portaria", "funcionario", "habilitacao", "fornecedor", "item", "modelo",
    "veiculo", "banco", "conta", "viagem", "movimentaportaria", "adiantamento", "despesa", "abastecimento",
    "transacoes", "planomanutencao", "manutencao", "manutencaoitem", "documentoveiculo" };

const schema::DemoOptions small { 5, 3, 4242 };

qint64 count(const Database& db, const QString& sql, const data::Params& params = {})
{
    return db.scalar(sql, params).toLongLong();
}

QMap<QString, qint64> rowCounts(const Database& db)
{
    QMap<QString, qint64> counts;
    for (const QString& t : filledTables)
        counts[t] = count(db, "SELECT COUNT(*) FROM " + t);
    return counts;
}

// A digest of the columns that make a data set what it is, row by row in key order.
QByteArray checksum(const Database& db)
{
    static const QStringList queries {
        "SELECT placa, chassi, renavam, codfilial FROM veiculo ORDER BY codveiculo",
        "SELECT nome, comisao FROM funcionario ORDER BY matricula",
        "SELECT idviagem, placa, codfunc, rota, situacao, vlfrete, comissao FROM viagem ORDER BY idviagem",
        "SELECT idviagem, kmsaida, datasaida, kmentrada, dataentrada FROM movimentaportaria ORDER BY idmovimentacao",
        "SELECT idviagem, valoradiantamento, dataacerto, valorgasto FROM adiantamento ORDER BY idadiantamento",
        "SELECT idviagem, coditem, valor, pagoadiantamento FROM despesa ORDER BY iddespesa",
        "SELECT idviagem, data, hodometro, qtde, valortotal, codfornec, idconta FROM abastecimento ORDER BY idabs",
        "SELECT valor, data, descricao, iddestinatario, idabs FROM transacoes ORDER BY idtransacoes",
        "SELECT servico, codmodelo, codveiculo, intervalokm, intervalodias FROM planomanutencao ORDER BY idplano",
        "SELECT codveiculo, tipo, dataentrada, datasaida, hodometro, codfornec, situacao FROM manutencao "
        "ORDER BY idmanutencao",
        "SELECT idmanutencao, servico, qtde, valorunitario FROM manutencaoitem ORDER BY idmanutencaoitem",
        "SELECT codveiculo, codtipodocumento, numero, dataemissao, datavencimento, valor FROM documentoveiculo "
        "ORDER BY iddocumento",
    };
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& sql : queries) {
        QSqlQuery q = db.query(sql);
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                hash.addData(q.value(i).toString().toUtf8() + '|');
    }
    return hash.result().toHex();
}

// Each check counts the rows that break a rule: none may.
void verifyNoneBroken(const Database& db, const QList<QPair<const char*, QString>>& broken)
{
    for (const auto& [rule, sql] : broken)
        QVERIFY2(count(db, sql) == 0, rule);
}

} // namespace

class TestDemoData : public QObject {
    Q_OBJECT
private slots:
    void sameSeedSameData_data() { test::addEngineRows(); }
    void sameSeedSameData()
    {
        QFETCH(int, engine);
        const Engine e = Engine(engine);
        test::TestDatabase a(e), b(e), c(e);
        schema::generateDemoData(a.db(), small);
        schema::generateDemoData(b.db(), small);
        schema::DemoOptions other = small;
        other.seed += 1;
        schema::generateDemoData(c.db(), other);

        const auto counts = rowCounts(a.db());
        QCOMPARE(rowCounts(b.db()), counts);
        QCOMPARE(checksum(b.db()), checksum(a.db()));
        QVERIFY(checksum(c.db()) != checksum(a.db()));
        for (const QString& t : filledTables)
            QVERIFY2(counts[t] > 0, qPrintable(t));
        // About four trips a month per vehicle, each with fuelings and expenses.
        QVERIFY(counts["viagem"] >= 3 * small.vehicles * small.months);
        QVERIFY(counts["viagem"] <= 6 * small.vehicles * small.months);
        QVERIFY(counts["abastecimento"] > 2 * counts["viagem"]);
        QVERIFY(counts["despesa"] > counts["viagem"]);
    }

    void rowsReferToEachOther_data() { test::addEngineRows(); }
    void rowsReferToEachOther()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        QList<int> progress;
        schema::generateDemoData(db, small, [&](int p) { progress << p; });
        QCOMPARE(progress.last(), 100);
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));

        verifyNoneBroken(db,
            {
                { "trip without exactly one movement",
                    "SELECT COUNT(*) FROM viagem v WHERE (SELECT COUNT(*) FROM movimentaportaria m "
                    "WHERE m.idviagem = v.idviagem) <> 1" },
                { "trip of a missing vehicle, driver or branch",
                    "SELECT COUNT(*) FROM viagem v WHERE NOT EXISTS (SELECT 1 FROM veiculo x WHERE x.placa = v.placa) "
                    "OR NOT EXISTS (SELECT 1 FROM funcionario f WHERE f.matricula = v.codfunc) "
                    "OR NOT EXISTS (SELECT 1 FROM filial f WHERE f.codigo = v.codfilial)" },
                { "commission not the driver's",
                    "SELECT COUNT(*) FROM viagem v JOIN funcionario f ON f.matricula = v.codfunc "
                    "WHERE v.comissao <> f.comisao" },
                { "child of a missing trip",
                    "SELECT (SELECT COUNT(*) FROM movimentaportaria c WHERE NOT EXISTS "
                    "(SELECT 1 FROM viagem v WHERE v.idviagem = c.idviagem)) + (SELECT COUNT(*) FROM adiantamento c "
                    "WHERE NOT EXISTS (SELECT 1 FROM viagem v WHERE v.idviagem = c.idviagem)) + (SELECT COUNT(*) "
                    "FROM despesa c WHERE NOT EXISTS (SELECT 1 FROM viagem v WHERE v.idviagem = c.idviagem)) + "
                    "(SELECT COUNT(*) FROM abastecimento c WHERE c.idviagem IS NOT NULL AND NOT EXISTS "
                    "(SELECT 1 FROM viagem v WHERE v.idviagem = c.idviagem)) + (SELECT COUNT(*) FROM transacoes c "
                    "WHERE c.idviagem IS NOT NULL AND NOT EXISTS (SELECT 1 FROM viagem v WHERE v.idviagem = "
                    "c.idviagem))" },
                { "movement through a missing gatehouse",
                    "SELECT COUNT(*) FROM movimentaportaria m WHERE NOT EXISTS (SELECT 1 FROM portaria p "
                    "WHERE p.codigoportaria = m.idpotariasaida) OR (m.dataentrada IS NOT NULL AND NOT EXISTS "
                    "(SELECT 1 FROM portaria p WHERE p.codigoportaria = m.idportariaentrada)) "
                    "OR (m.dataentrada IS NULL AND (m.kmentrada <> 0 OR m.idportariaentrada <> 0))" },
                { "return before departure",
                    "SELECT COUNT(*) FROM movimentaportaria WHERE kmentrada <> 0 AND "
                    "(kmentrada <= kmsaida OR dataentrada < datasaida)" },
                { "closed trip that has not returned",
                    "SELECT COUNT(*) FROM viagem v JOIN movimentaportaria m ON m.idviagem = v.idviagem "
                    "WHERE v.situacao = 'FECHADO' AND m.dataentrada IS NULL" },
                { "expense of a missing item or supplier",
                    "SELECT COUNT(*) FROM despesa d WHERE NOT EXISTS (SELECT 1 FROM item i WHERE i.iditem = d.coditem) "
                    "OR (d.codfornec <> 0 AND NOT EXISTS (SELECT 1 FROM fornecedor f WHERE f.idfornec = "
                    "d.codfornec))" },
                { "fueling of a missing vehicle, supplier, employee, fuel or account",
                    "SELECT COUNT(*) FROM abastecimento a WHERE NOT EXISTS (SELECT 1 FROM veiculo v "
                    "WHERE v.codveiculo = a.codveiculo) OR NOT EXISTS (SELECT 1 FROM fornecedor f WHERE f.idfornec = "
                    "a.codfornec) OR NOT EXISTS (SELECT 1 FROM funcionario f WHERE f.matricula = a.codfunc) "
                    "OR NOT EXISTS (SELECT 1 FROM combustivel c WHERE c.codcombustival = a.combustivel) "
                    "OR (a.idconta <> 0 AND NOT EXISTS (SELECT 1 FROM conta c WHERE c.idconta = a.idconta))" },
                { "booked fueling without exactly one matching debit",
                    "SELECT COUNT(*) FROM abastecimento a WHERE a.idconta <> 0 AND (SELECT COUNT(*) FROM transacoes t "
                    "WHERE t.idabs = a.idabs AND t.valor < 0 AND ABS(t.valor + a.valortotal) < 0.005 "
                    "AND t.descricao = 'ABASTECIMENTO' AND t.tipodestinatario = 1 AND t.iddestinatario = a.codfornec "
                    "AND t.conta = a.idconta AND t.tipooperacao = a.idoperacao "
                    "AND COALESCE(t.idviagem, 0) = COALESCE(a.idviagem, 0)) <> 1" },
                { "transaction of an unbooked or missing fueling",
                    "SELECT COUNT(*) FROM transacoes t WHERE t.idabs IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                    "abastecimento a WHERE a.idabs = t.idabs AND a.idconta <> 0)" },
                { "operation sign not followed",
                    "SELECT COUNT(*) FROM transacoes t JOIN tipooperacaobanco o ON o.id = t.tipooperacao "
                    "WHERE (o.op = '-' AND t.valor > 0) OR (o.op <> '-' AND t.valor < 0)" },
                { "payee that does not exist",
                    "SELECT COUNT(*) FROM transacoes t WHERE (t.tipodestinatario = 1 AND NOT EXISTS (SELECT 1 FROM "
                    "fornecedor f WHERE f.idfornec = t.iddestinatario)) OR (t.tipodestinatario = 3 AND NOT EXISTS "
                    "(SELECT 1 FROM funcionario f WHERE f.matricula = t.iddestinatario))" },
                { "paid from an advance the trip does not have",
                    "SELECT COUNT(*) FROM viagem v WHERE NOT EXISTS (SELECT 1 FROM adiantamento a WHERE a.idviagem = "
                    "v.idviagem AND a.valoradiantamento IS NOT NULL) AND (EXISTS (SELECT 1 FROM despesa d WHERE "
                    "d.idviagem = v.idviagem AND d.pagoadiantamento = 'S') OR EXISTS (SELECT 1 FROM abastecimento a "
                    "WHERE a.idviagem = v.idviagem AND a.pagoadiantamento = 'S'))" },
                { "repeated plate, chassis or registry number",
                    "SELECT (COUNT(*) - COUNT(DISTINCT placa)) + (COUNT(*) - COUNT(DISTINCT chassi)) + "
                    "(COUNT(*) - COUNT(DISTINCT renavam)) FROM veiculo" },
                { "repeated employee, supplier, item or gatehouse name",
                    "SELECT (SELECT COUNT(*) - COUNT(DISTINCT nome) FROM funcionario) + (SELECT COUNT(*) - "
                    "COUNT(DISTINCT fantasia) FROM fornecedor) + (SELECT COUNT(*) - COUNT(DISTINCT item) FROM item) + "
                    "(SELECT COUNT(*) - COUNT(DISTINCT portaria) FROM portaria)" },
            });
        if (QTest::currentTestFailed())
            return;

        // Nothing after the end of the period, and both trip states present.
        const QDate after(2026, 12, 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM abastecimento WHERE data >= :d", { { ":d", after } }), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM transacoes WHERE data >= :d", { { ":d", after } }), 0);
        QVERIFY(count(db, "SELECT COUNT(*) FROM viagem WHERE situacao = 'ABERTO'") > 0);
        QVERIFY(count(db, "SELECT COUNT(*) FROM abastecimento WHERE idviagem IS NULL") > 0);
        QVERIFY(count(db, "SELECT COUNT(*) FROM transacoes WHERE tipodestinatario = 3") > 0);
        QVERIFY(count(db, "SELECT COUNT(*) FROM transacoes WHERE valor > 0") > 0);

        // The amount spent from each advance is what its trip paid with "S".
        QSqlQuery q = db.query(
            "SELECT a.idviagem, a.valorgasto, (SELECT COALESCE(SUM(f.valortotal), 0) FROM abastecimento f "
            "WHERE f.idviagem = a.idviagem AND f.pagoadiantamento = 'S') + (SELECT COALESCE(SUM(d.valor), 0) "
            "FROM despesa d WHERE d.idviagem = a.idviagem AND d.pagoadiantamento = 'S') FROM adiantamento a "
            "WHERE a.valoradiantamento IS NOT NULL");
        int advances = 0;
        while (q.next()) {
            ++advances;
            QVERIFY2(qAbs(data::toNumber(q.value(1)) - data::toNumber(q.value(2))) < 0.005,
                qPrintable(q.value(0).toString()));
        }
        QVERIFY(advances > 0);

        // Odometers only go up: per vehicle, fuelings in date order and trips in departure order.
        q = db.query("SELECT codveiculo, hodometro FROM abastecimento ORDER BY codveiculo, data, idabs");
        for (QPair<qint64, double> prev { -1, 0 }; q.next(); prev = { q.value(0).toLongLong(), q.value(1).toDouble() })
            if (q.value(0).toLongLong() == prev.first)
                QVERIFY2(q.value(1).toDouble() > prev.second, qPrintable(q.value(0).toString()));
        q = db.query("SELECT v.placa, m.kmsaida, m.kmentrada FROM viagem v JOIN movimentaportaria m ON "
                     "m.idviagem = v.idviagem ORDER BY v.placa, m.datasaida");
        for (QPair<QString, double> prev; q.next(); prev = { q.value(0).toString(), q.value(2).toDouble() })
            if (q.value(0).toString() == prev.first)
                QVERIFY2(prev.second > 0 && q.value(1).toDouble() > prev.second, qPrintable(prev.first));
    }

    // Plans, orders and papers: consistent with the fleet and its odometers, and at the end
    // of the period a little overdue, most in order.
    void upkeepRows_data() { test::addEngineRows(); }
    void upkeepRows()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const Database& db = t.db();
        const schema::DemoOptions opt { 30, 24, 777 };
        schema::generateDemoData(db, opt);
        const QDate end(2026, 11, 30);

        // About four orders a vehicle a year, two or three lines each.
        const qint64 orders = count(db, "SELECT COUNT(*) FROM manutencao");
        const qint64 lines = count(db, "SELECT COUNT(*) FROM manutencaoitem");
        QVERIFY2(orders >= 3 * opt.vehicles * opt.months / 12 && orders <= 6 * opt.vehicles * opt.months / 12,
            qPrintable(QString::number(orders)));
        QVERIFY(lines >= 3 * orders / 2 && lines <= 4 * orders);
        const qint64 open = count(db, "SELECT COUNT(*) FROM manutencao WHERE situacao = 'ABERTA'");
        QVERIFY(open > 0 && open < orders / 10);
        const qint64 corrective = count(db, "SELECT COUNT(*) FROM manutencao WHERE tipo = 'CORRETIVA'");
        QVERIFY(corrective > orders / 10 && corrective < orders / 3);
        QVERIFY(count(db, "SELECT COUNT(*) FROM manutencao WHERE codfornec IS NULL") > 0);
        QVERIFY(count(db, "SELECT COUNT(*) FROM planomanutencao WHERE codveiculo IS NOT NULL") > 0);

        verifyNoneBroken(db,
            {
                { "model without plans",
                    "SELECT COUNT(*) FROM modelo m WHERE NOT EXISTS (SELECT 1 FROM planomanutencao p "
                    "WHERE p.codmodelo = m.codmodelo)" },
                { "plan of both or neither a model and a vehicle, or without an interval",
                    "SELECT COUNT(*) FROM planomanutencao WHERE (codmodelo IS NULL) = (codveiculo IS NULL) "
                    "OR NOT (COALESCE(intervalokm, 0) > 0 OR COALESCE(intervalodias, 0) > 0)" },
                { "order of a missing vehicle or workshop, or not at the vehicle's branch",
                    "SELECT COUNT(*) FROM manutencao m WHERE NOT EXISTS (SELECT 1 FROM veiculo v WHERE v.codveiculo = "
                    "m.codveiculo AND v.codfilial = m.codfilial) OR (m.codfornec IS NOT NULL AND NOT EXISTS "
                    "(SELECT 1 FROM fornecedor f WHERE f.idfornec = m.codfornec))" },
                { "closed order without exit or odometer, or out before in",
                    "SELECT COUNT(*) FROM manutencao WHERE situacao = 'FECHADA' AND (datasaida IS NULL OR "
                    "hodometro IS NULL OR hodometro <= 0 OR datasaida < dataentrada)" },
                { "open order with an exit or an odometer",
                    "SELECT COUNT(*) FROM manutencao WHERE situacao = 'ABERTA' AND (datasaida IS NOT NULL "
                    "OR hodometro IS NOT NULL)" },
                { "order without lines, or a line of no value",
                    "SELECT (SELECT COUNT(*) FROM manutencao m WHERE NOT EXISTS (SELECT 1 FROM manutencaoitem i "
                    "WHERE i.idmanutencao = m.idmanutencao)) + (SELECT COUNT(*) FROM manutencaoitem WHERE qtde <= 0 "
                    "OR valorunitario <= 0)" },
                { "preventive line the plans do not name",
                    "SELECT COUNT(*) FROM manutencaoitem i JOIN manutencao m ON m.idmanutencao = i.idmanutencao "
                    "WHERE m.tipo = 'PREVENTIVA' AND i.servico NOT IN (SELECT servico FROM planomanutencao)" },
                // The exit reading sits between the fuelings before and after it.
                { "order odometer out of step with the fuelings",
                    "SELECT COUNT(*) FROM manutencao m JOIN abastecimento a ON a.codveiculo = m.codveiculo "
                    "WHERE m.situacao = 'FECHADA' AND ((a.data < m.datasaida AND a.hodometro > m.hodometro) "
                    "OR (a.data > m.datasaida AND a.hodometro < m.hodometro))" },
                { "document of a missing vehicle, issued after it expires, or without a number",
                    "SELECT COUNT(*) FROM documentoveiculo d WHERE NOT EXISTS (SELECT 1 FROM veiculo v "
                    "WHERE v.codveiculo = d.codveiculo) OR d.dataemissao >= d.datavencimento OR d.numero IS NULL "
                    "OR d.arquivo IS NOT NULL" },
                { "vehicle without its yearly and two-yearly papers",
                    "SELECT COUNT(*) FROM veiculo v JOIN tipodocumento t ON t.codtipodocumento <= 5 WHERE NOT EXISTS "
                    "(SELECT 1 FROM documentoveiculo d WHERE d.codveiculo = v.codveiculo AND "
                    "d.codtipodocumento = t.codtipodocumento)" },
            });
        const data::Params atEnd { { ":d", end } };
        QCOMPARE(count(db,
                     "SELECT (SELECT COUNT(*) FROM manutencao WHERE dataentrada > :d OR datasaida > :d) + "
                     "(SELECT COUNT(*) FROM documentoveiculo WHERE dataemissao > :d)",
                     atEnd),
            0);

        // Each vehicle's latest paper of each kind, as the due list reads them.
        const QString latest = "SELECT COUNT(*) FROM documentoveiculo d WHERE d.datavencimento = (SELECT "
                               "MAX(x.datavencimento) FROM documentoveiculo x WHERE x.codveiculo = d.codveiculo "
                               "AND x.codtipodocumento = d.codtipodocumento)";
        const qint64 papers = count(db, latest);
        const qint64 overdue = count(db, latest + " AND d.datavencimento < :d", atEnd);
        const qint64 soon = count(db, latest + " AND d.datavencimento >= :d AND d.datavencimento <= :s",
            { { ":d", end }, { ":s", end.addDays(30) } });
        QCOMPARE(papers, 5 * opt.vehicles);
        QVERIFY2(overdue > 0 && overdue <= papers / 10, qPrintable(QString::number(overdue)));
        QVERIFY2(soon > 0 && overdue + soon < papers / 3, qPrintable(QString::number(soon)));
    }

    // The load skips SQLite's checks and drops indexes for speed: both must come back.
    void loadLeavesSchemaWhole_data() { test::addEngineRows(); }
    void loadLeavesSchemaWhole()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        schema::generateDemoData(t.db(), { 2, 2, 99 });
        for (const char* name : { "viagem", "movimentaportaria", "despesa", "abastecimento", "transacoes",
                 "planomanutencao", "manutencao", "manutencaoitem", "documentoveiculo" }) {
            for (const QStringList& columns : schema::findTable(name)->indexes) {
                const QString index = schema::indexName(name, columns);
                const QString sql = Engine(engine) == Engine::Sqlite
                    ? "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = :n"
                    : "SELECT COUNT(*) FROM pg_indexes WHERE indexname = LOWER(:n)";
                QVERIFY2(count(t.db(), sql, { { ":n", index } }) == 1, qPrintable(index));
            }
        }
        if (Engine(engine) == Engine::Sqlite) {
            QCOMPARE(t.db().scalar("PRAGMA integrity_check").toString(), QString("ok"));
            QCOMPARE(count(t.db(), "PRAGMA ignore_check_constraints"), 0);
        }
    }

    // The loader's own statements report a refused row as the data layer does.
    void bulkInsertNamesConstraint_data() { test::addEngineRows(); }
    void bulkInsertNamesConstraint()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        schema::demo::BulkInsert insert(t.db(), "veiculo", { "codveiculo", "placa" });
        insert.add({ 1, "ABC1D23" });
        insert.add({ 2, "ABC1D23" });
        try {
            insert.finish();
            QFAIL("a second vehicle with the same plate was stored");
        } catch (const data::DbError& e) {
            QCOMPARE(e.constraint(), QString("PK_VEICULOPLACA"));
            QVERIFY(e.isUniqueViolation());
        }
    }

    void refusesDatabaseWithData_data() { test::addEngineRows(); }
    void refusesDatabaseWithData()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        t.db().exec("INSERT INTO filial (codigo, fantasia) VALUES (:c, :f)", { { ":c", 1 }, { ":f", "MINHA FILIAL" } });
        QVERIFY_THROWS_EXCEPTION(data::DbError, schema::generateDemoData(t.db(), small));
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM filial"), 1);
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM veiculo"), 0);
        QVERIFY(!t.db().inTransaction());
    }
};

QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demodata.moc"
