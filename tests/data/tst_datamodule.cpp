/*
 * Tests that TDataModule1 reads the bank book through Q_Lancamento, on every engine row that
 * addEngineRows supplies. Lancamentos seeds three transactions, and the tests check the list's
 * columns, id padding, empty names, credit and debit split and display formats. They then narrow
 * the list with filterTransactions and re-run it with refresh. Further tests check that building
 * the module runs no query and that the list loads one page first. Others check that the lookup
 * lists open, that Q_Insert runs a statement, and that an engine's duplicate-vehicle error becomes
 * the vehicle screen's message.
 */
#include "data/DataModule.h"
#include "data/Funcoes.h"
#include "data/SqlValues.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Database;
using data::DbError;
using data::Engine;
using data::TDataModule1;

namespace {

// Writes one row into transacoes with every value bound by name. The description is built from the
// id, so id 12345 gets "LANCAMENTO 12345". Branch, bank, account and recipient are QVariants, so a
// caller can pass codes that no registry row holds.
void insertTransacao(const Database& db, qint64 id, const QVariant& filial, const QVariant& banco,
    const QVariant& conta, int tipoDestinatario, const QVariant& destinatario, double valor, qint64 tipoOperacao,
    const QDateTime& quando)
{
    db.exec("INSERT INTO transacoes (idtransacoes, filial, banco, conta, iddestinatario, tipodestinatario, valor, "
            "data, descricao, tipooperacao) VALUES (:id, :filial, :banco, :conta, :dest, :tipodest, :valor, :data, "
            ":descricao, :tipoop)",
        { { ":id", id }, { ":filial", filial }, { ":banco", banco }, { ":conta", conta }, { ":dest", destinatario },
            { ":tipodest", tipoDestinatario }, { ":valor", valor }, { ":data", quando },
            { ":descricao", QString("LANCAMENTO %1").arg(id) }, { ":tipoop", tipoOperacao } });
}

// Three transactions: a credit of a supplier at a known bank, a zero amount of an
// employee at no branch, and a debit with an identifier of five digits at a bank and an
// account that do not exist.
struct Lancamentos {
    // Id of the single operation type the constructor creates; tests that add transactions later
    // reuse it so the new rows join the same operation.
    qint64 operacao = 0;
    // Branch code taken from nextId rather than fixed, so tests compare against this value, padded
    // to two digits, instead of a literal.
    qint64 filial = 0;

    // Seeds branch, bank 1, account 1 of bank 1, supplier 7 and employee 4 before the
    // transactions. Recipients 7 with type 1 and 4 with type 3 therefore resolve to names, while
    // the third row's bank 99 and account 0 match nothing.
    explicit Lancamentos(const Database& db)
    {
        filial = data::nextId(db, "filial", "codigo");
        db.exec(
            "INSERT INTO filial (codigo, fantasia) VALUES (:c, :f)", { { ":c", filial }, { ":f", QString("MATRIZ") } });
        db.exec("INSERT INTO banco (idbanco, banco) VALUES (:i, :b)", { { ":i", 1 }, { ":b", QString("BANCO UM") } });
        db.exec("INSERT INTO conta (idconta, idbanco, descricao) VALUES (:i, :b, :d)",
            { { ":i", 1 }, { ":b", 1 }, { ":d", QString("AG:1 CONTA:2") } });
        db.exec("INSERT INTO fornecedor (idfornec, fantasia) VALUES (:i, :f)",
            { { ":i", 7 }, { ":f", QString("POSTO D'OURO") } });
        db.exec(
            "INSERT INTO funcionario (matricula, nome) VALUES (:i, :n)", { { ":i", 4 }, { ":n", QString("JOSE") } });
        operacao = data::nextId(db, "tipooperacaobanco", "id");
        db.exec("INSERT INTO tipooperacaobanco (id, descricao, op) VALUES (:i, :d, :o)",
            { { ":i", operacao }, { ":d", QString("TESTE") }, { ":o", QString("-") } });
        const QDate day(2026, 3, 5);
        // At 08:00 on the day; this is the only row inside the strict date bounds used by
        // lancamentoFilters.
        insertTransacao(db, 1, filial, 1, 1, 1, 7, 150.5, operacao, QDateTime(day, QTime(8, 0)));
        // Branch 0 and amount zero, at the last second of the same day, so a filter with "<
        // 23:59:59" leaves it out.
        insertTransacao(db, 2, 0, 1, 1, 3, 4, 0.0, operacao, QDateTime(day, QTime(23, 59, 59)));
        // Highest id, so it sorts first; it is dated midnight of the next day, which puts it
        // outside the day filter too.
        insertTransacao(db, 12345, filial, 99, 0, 2, 0, -20.0, operacao, QDateTime(day.addDays(1), QTime(0, 0)));
    }
};

} // namespace

// Each slot with a matching _data slot runs once per data row, which here means once per database
// engine.
class TestDataModule : public QObject {
    Q_OBJECT
private slots:
    void lancamentoLists_data() { test::addEngineRows(); }
    void lancamentoLists()
    {
        QFETCH(int, engine);
        // The engine travels through the data table as an int and is cast back to Engine for the
        // test database.
        test::TestDatabase t { Engine(engine) };
        Lancamentos rows(t.db());
        TDataModule1 dm(t.db());
        data::QueryModel& q = dm.Q_Lancamento();
        QVERIFY(q.isActive()); // opened on first use
        // Exactly the three seeded transactions, with no filter applied yet.
        QCOMPARE(q.rowCount(), 3);

        // Expected column names in order; they are compared upper-cased so an engine that reports
        // lower-case names still matches.
        const QStringList fields { "IDTRANSACOES", "IDTRANSACAO", "DESCRICAO", "DATA", "FILIAL", "FANTASIA", "IDBANCO",
            "BANCO", "IDCONTA", "CONTA", "IDDESTINATARIO", "DESTINATARIO", "TIPOOPERACAO", "CREDITO", "DEBITO",
            "VALOR" };
        QCOMPARE(q.columnCount(), fields.size());
        for (int i = 0; i < fields.size(); ++i)
            QCOMPARE(q.rows().fields().fieldName(i).toUpper(), fields.at(i));

        // Newest identifier first; the padded one is never cut, the full one beside it.
        QCOMPARE(q.value(0, "idtransacoes").toString(), QString("12345"));
        // idtransacao carries the numeric id beside the text column, so sorting and lookups need
        // not parse padded text.
        QCOMPARE(q.value(0, "idtransacao").toLongLong(), 12345);
        // Ids shorter than four digits are left-padded with zeros, so 2 reads "0002" while 12345
        // keeps all five digits.
        QCOMPARE(q.value(1, "idtransacoes").toString(), QString("0002"));
        QCOMPARE(q.value(2, "idtransacoes").toString(), QString("0001"));
        QCOMPARE(q.value(2, "idtransacao").toLongLong(), 1);

        // Debit with unknown bank and account: listed, names empty.
        QCOMPARE(q.value(0, "banco").isNull(), true);
        // Bank 99 and account 0 have no registry row, yet the transaction is still listed with
        // null names rather than dropped.
        QCOMPARE(q.value(0, "conta").isNull(), true);
        // The displayed text of a null name is empty, not a placeholder word.
        QCOMPARE(q.data(q.index(0, q.fieldIndex("banco"))).toString(), QString());
        // Recipient 0 of type 2 has no registry row; the list then shows the fixed text "Não
        // Existe".
        QCOMPARE(q.value(0, "destinatario").toString(), QString("Não Existe"));
        // A negative amount goes to debito with its sign kept, and credito becomes 0 rather than
        // null; valor repeats the signed amount.
        QCOMPARE(data::toNumber(q.value(0, "credito")), 0.0);
        QCOMPARE(data::toNumber(q.value(0, "debito")), -20.0);
        QCOMPARE(data::toNumber(q.value(0, "valor")), -20.0);

        // Zero amount: zero as credit and as debit; no branch: "00" and no name.
        QVERIFY(!q.value(1, "credito").isNull());
        // A zero amount yields zero in both columns, never null, so the footer sums add no null.
        QVERIFY(!q.value(1, "debito").isNull());
        QCOMPARE(data::toNumber(q.value(1, "credito")), 0.0);
        QCOMPARE(data::toNumber(q.value(1, "debito")), 0.0);
        // Branch 0 is padded to "00" even though no branch row matches it.
        QCOMPARE(q.value(1, "filial").toString(), QString("00"));
        QVERIFY(q.value(1, "fantasia").isNull());
        QCOMPARE(q.value(1, "destinatario").toString(), QString("JOSE"));

        // Credit of a supplier at a known branch, bank and account.
        QCOMPARE(q.value(2, "filial").toString(), QString::number(rows.filial).rightJustified(2, '0'));
        QCOMPARE(q.value(2, "fantasia").toString(), QString("MATRIZ"));
        QCOMPARE(q.value(2, "banco").toString(), QString("BANCO UM"));
        QCOMPARE(q.value(2, "conta").toString(), QString("AG:1 CONTA:2"));
        QCOMPARE(q.value(2, "destinatario").toString(), QString("POSTO D'OURO"));
        QCOMPARE(q.value(2, "tipooperacao").toString(), QString("TESTE"));
        QCOMPARE(data::toNumber(q.value(2, "credito")), 150.5);
        QCOMPARE(data::toNumber(q.value(2, "debito")), 0.0);
        // Compared as a QDateTime so the check holds whatever column type each engine stores.
        QCOMPARE(data::toDateTime(q.value(2, "data")), QDateTime(QDate(2026, 3, 5), QTime(8, 0)));
        // Display text is day/month/year followed by the time with seconds.
        QCOMPARE(q.data(q.index(2, q.fieldIndex("data"))).toString(), QString("05/03/2026 08:00:00"));
    }

    void lancamentoFilters_data() { test::addEngineRows(); }
    void lancamentoFilters()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        Lancamentos rows(t.db());
        TDataModule1 dm(t.db());
        data::QueryModel& q = dm.Q_Lancamento();

        // The caller passes only the WHERE fragment, using alias t for transacoes and o for the
        // operation type, plus its bound parameters.
        dm.filterTransactions("t.idtransacoes = :p_idtransacoes", { { ":p_idtransacoes", 12345 } });
        QCOMPARE(q.rowCount(), 1);
        QCOMPARE(q.value(0, "idtransacao").toLongLong(), 12345);

        // Date bounds compare as dates on both engines; the operation name is a bound value.
        dm.filterTransactions("t.data > :p_data1 AND t.data < :p_data2 AND o.descricao = :op",
            { { ":p_data1", QDateTime(QDate(2026, 3, 5), QTime(0, 0)) },
                { ":p_data2", QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)) }, { ":op", QString("TESTE") } });
        // With bounds midnight < data < 23:59:59 of the day, row 2 (exactly 23:59:59) and row
        // 12345 (next day) drop out, leaving id 1.
        QCOMPARE(q.rowCount(), 1);
        QCOMPARE(q.value(0, "idtransacao").toLongLong(), 1);

        // Re-running repeats the current statement and sees new rows.
        insertTransacao(t.db(), 3, 0, 0, 0, 1, 0, 5.0, rows.operacao, QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
        // refresh re-runs the last filter, and the new row 3 at 12:00 falls inside the bounds, so
        // the count goes from 1 to 2.
        q.refresh();
        QCOMPARE(q.rowCount(), 2);

        // A failing filter leaves the list closed and empty.
        QVERIFY_THROWS_EXCEPTION(DbError, dm.filterTransactions("t.naoexiste = :x", { { ":x", 1 } }));
        // The list now has no rows and is closed, rather than keeping the previous result.
        QCOMPARE(q.rowCount(), 0);
        QVERIFY(!q.isActive());
    }

    // Creating the module runs nothing (start-up must not wait for the bank book); the
    // transaction list opens when first asked for and reads a page of it.
    void lancamentoOpensOnFirstUse_data() { test::addEngineRows(); }
    // The three seeded rows plus transactionPageSize + 5 more give a list longer than one page.
    void lancamentoOpensOnFirstUse()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        Lancamentos rows(t.db());
        {
            // The bulk insert is committed as one unit before the table is renamed.
            data::Transaction tx(t.db());
            for (qint64 id = 100; id < 100 + TDataModule1::transactionPageSize + 5; ++id)
                insertTransacao(
                    t.db(), id, 0, 1, 1, 2, 0, 1.0, rows.operacao, QDateTime(QDate(2026, 3, 6), QTime(9, 0)));
            tx.commit();
        }
        // With the table renamed, any query on transacoes would fail. Constructing the module
        // below therefore proves it queries nothing, while the first Q_Lancamento call throws.
        t.db().exec("ALTER TABLE transacoes RENAME TO transacoes_fora");
        TDataModule1 dm(t.db()); // nothing to read yet, and nothing read
        QVERIFY_THROWS_EXCEPTION(DbError, dm.Q_Lancamento());
        // Restores the name so the second request can succeed on the same module.
        t.db().exec("ALTER TABLE transacoes_fora RENAME TO transacoes");

        data::QueryModel& q = dm.Q_Lancamento();
        // The first request loads exactly one page, not the whole table.
        QCOMPARE(q.rowCount(), TDataModule1::transactionPageSize);
        // The newest id, 12345, still comes first in the paged read.
        QCOMPARE(q.value(0, "idtransacao").toLongLong(), 12345);
        QVERIFY(q.canFetchMore());
        q.fetchAll();
        // After fetchAll, every row is present: one page, the 5 extra rows and the 3 seeded ones.
        QCOMPARE(q.rowCount(), TDataModule1::transactionPageSize + 5 + 3);
        QCOMPARE(q.value(q.rowCount() - 1, "idtransacao").toLongLong(), 1);
        // The footer's sums cover the whole list.
        const QList<double> sums = q.sums({ q.fieldIndex("credito"), q.fieldIndex("debito") });
        // Credits are 150.5 from row 1 plus 1.0 for each of the transactionPageSize + 5 added
        // rows; the zero row adds nothing. Debits come only from row 12345.
        QCOMPARE(sums.at(0), 150.5 + TDataModule1::transactionPageSize + 5);
        QCOMPARE(sums.at(1), -20.0);
    }

    void sharedListsOpen_data() { test::addEngineRows(); }
    // Checks that each shared lookup list opens after seeding and exposes the columns its screens
    // read.
    void sharedListsOpen()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        Lancamentos rows(t.db());
        TDataModule1 dm(t.db());
        // Only employee 4 is seeded as a recipient, so it is the first row; the list must also
        // offer a CGC column.
        dm.Q_Destino().open();
        QCOMPARE(dm.Q_Destino().value(0, "ID").toLongLong(), 4);
        QCOMPARE(dm.Q_Destino().value(0, "NOME").toString(), QString("JOSE"));
        QVERIFY(dm.Q_Destino().fieldIndex("CGC") >= 0);
        dm.Q_Banco().open();
        QCOMPARE(dm.Q_Banco().value(0, "BANCO").toString(), QString("BANCO UM"));
        dm.Q_Conta().open();
        QCOMPARE(dm.Q_Conta().value(0, "DESCRICAO").toString(), QString("AG:1 CONTA:2"));
        dm.Q_Filial().open();
        // The last row is used because the branch code comes from nextId; EMPRESA joins code and
        // name as "code - name".
        const int last = dm.Q_Filial().rowCount() - 1;
        QCOMPARE(dm.Q_Filial().value(last, "EMPRESA").toString(),
            QString("%1 - MATRIZ").arg(dm.Q_Filial().value(last, "CODIGO").toLongLong()));

        // Q_Insert runs whatever statement is set; execSql returns the number of affected rows, 1
        // here.
        dm.Q_Insert().setSql("DELETE FROM transacoes WHERE idtransacoes = :p_idtransacoes");
        dm.Q_Insert().setParam("p_idtransacoes", 12345);
        QCOMPARE(dm.Q_Insert().execSql(), 1);
        // Q_Lancamento was never opened in this test, so this call opens it; it lists 2 rows
        // because 12345 was deleted.
        dm.Q_Lancamento().refresh();
        QCOMPARE(dm.Q_Lancamento().rowCount(), 2);
    }

    // The database's own error for a duplicate plate, chassis or RENAVAM reaches the
    // user as the vehicle screen's message.
    void duplicateVehicleMessages_data()
    {
        // Three rows per engine, one per unique vehicle column, each paired with the exact message
        // the screen must show.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        for (Engine e : test::engines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " placa") << int(e) << "placa"
                                        << "A PLACA INFORMADO JA ESTA CADASTRADA !";
            QTest::newRow(n + " chassi") << int(e) << "chassi"
                                         << "0 CHASSI INFORMADO JA ESTA CADASTRADA !";
            QTest::newRow(n + " renavam") << int(e) << "renavam"
                                          << "0 RENAVAM INFORMADO JA ESTA CADASTRADA !";
        }
    }
    void duplicateVehicleMessages()
    {
        QFETCH(int, engine);
        QFETCH(QString, column);
        QFETCH(QString, message);
        test::TestDatabase t { Engine(engine) };
        auto insert = [&](int id, const QString& placa, const QString& chassi, const QString& renavam) {
            t.db().exec(
                "INSERT INTO veiculo (codveiculo, placa, chassi, renavam) VALUES (:id, :placa, :chassi, :renavam)",
                { { ":id", id }, { ":placa", placa }, { ":chassi", chassi }, { ":renavam", renavam } });
        };
        insert(1, "ABC1234", "CH1", "RN1");
        try {
            // Only the column under test repeats the first vehicle's value, so exactly one unique
            // constraint is broken.
            insert(2, column == "placa" ? "ABC1234" : "XYZ9999", column == "chassi" ? "CH1" : "CH2",
                column == "renavam" ? "RN1" : "RN2");
            // Reached only if the engine accepted the duplicate.
            QFAIL("the duplicate should be refused");
        } catch (const DbError& e) {
            // Passes the engine's own error text through retornaMessagemBanco, which must yield
            // the row's message.
            QCOMPARE(data::uFuncoes::TFuncoes::retornaMessagemBanco(e.text()), message);
        }
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"
