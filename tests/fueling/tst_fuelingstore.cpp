/*
 * Tests how FuelingStore saves a fueling that has an account and a debit operation, which writes
 * one abastecimento row and one transacoes row linked by idabs. The store can be built with a
 * numbering function that receives the database, table and column and returns the next number. The
 * tests pass one that hands out a number already stored, as when another workstation takes it
 * between the read and the insert. They check three things: one retry with fresh numbers leaving
 * nothing of the failed try, a unique-violation DbError when the number stays taken, and the
 * twelve-digit text of the next transaction number.
 */
#include "FuelingFixture.h"
#include "fueling/FuelingStore.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::DbError;
using data::Engine;
using fueling::Fueling;
using fueling::FuelingStore;

namespace {

// Every field insert needs for the transaction row is set: account, debit operation, total and
// supplier.
Fueling paidFueling()
{
    Fueling f;
    f.filial = test::FuelingNames::filial;
    f.placa = test::FuelingNames::placa;
    f.data = QDate(2026, 3, 5);
    f.combustivel = test::FuelingNames::combustivel;
    f.qtde = 100;
    f.valortotal = 612.5;
    f.fornecedor = test::FuelingNames::fornecedor;
    f.funcionario = test::FuelingNames::funcionario;
    f.conta = test::FuelingNames::conta;
    f.operacao = test::FuelingNames::debito;
    return f;
}

// The table name goes into the SQL as text, so callers here pass only fixed table names.
int count(const data::Database& db, const QString& table)
{
    return db.scalar("SELECT COUNT(*) FROM " + table).toInt();
}

} // namespace

class TestFuelingStore : public QObject {
    Q_OBJECT
private slots:
    // Another workstation stored number 1 after this one read the largest number: the
    // whole save runs again with fresh numbers, and nothing of the first try stays.
    void retriesOnceWhenANumberWasTaken_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("takenIn");
        // One row per engine and table, so both the fueling number and the transaction number are
        // made to collide.
        for (Engine e : test::engines()) {
            for (const QString table : { "abastecimento", "transacoes" })
                QTest::newRow(qPrintable(test::engineName(e) + " " + table)) << int(e) << table;
        }
    }
    void retriesOnceWhenANumberWasTaken()
    {
        QFETCH(int, engine);
        QFETCH(QString, takenIn);
        test::TestDatabase t { Engine(engine) };
        test::seedFuelingRegistry(t.db());
        // Rows numbered 1 in both tables make a handed-out 1 collide, whichever table takenIn
        // names.
        t.db().exec("INSERT INTO abastecimento (idabs, valortotal) VALUES (1, 10)");
        t.db().exec("INSERT INTO transacoes (idtransacoes, idabs, valor) VALUES (1, 1, -10)");

        // Only the first request for takenIn gets the stale 1; every later request, including the
        // retry's, goes to data::nextId.
        bool stale = true;
        const FuelingStore store(t.db(), [&](const data::Database& db, const QString& table, const QString& column) {
            if (stale && table == takenIn) {
                stale = false;
                return qint64(1);
            }
            return data::nextId(db, table, column);
        });
        const auto saved = store.insert(paidFueling());

        // Example with takenIn "transacoes": the first try inserts fueling 2, then transaction 1
        // collides and the fueling is undone. The retry stores fueling 2 and transaction 2, so
        // each table holds just two rows.
        QCOMPARE(saved.idabs, 2);
        QCOMPARE(saved.idtransacoes.value_or(0), 2);
        QCOMPARE(count(t.db(), "abastecimento"), 2);
        QCOMPARE(count(t.db(), "transacoes"), 2);
        QCOMPARE(t.db().scalar("SELECT idabs FROM transacoes WHERE idtransacoes = 2").toInt(), 2);
        // The supplier given by name is stored as its code.
        QCOMPARE(t.db().scalar("SELECT codfornec FROM abastecimento WHERE idabs = 2").toInt(), test::idFornecedor);
    }

    void givesUpWhenTheNumberStaysTaken_data() { test::addEngineRows(); }
    void givesUpWhenTheNumberStaysTaken()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        test::seedFuelingRegistry(t.db());
        t.db().exec("INSERT INTO transacoes (idtransacoes, valor) VALUES (1, 5)");
        // Transaction number 1 is returned on every attempt, so the retry collides again and the
        // error reaches the caller.
        const FuelingStore store(t.db(), [](const data::Database& db, const QString& table, const QString& column) {
            return table == "transacoes" ? qint64(1) : data::nextId(db, table, column);
        });
        try {
            store.insert(paidFueling());
            QFAIL("a number that stays taken must not be saved");
        } catch (const DbError& e) {
            QVERIFY(e.isUniqueViolation());
        }
        // The seeded transaction is the only row left, and no transaction is still open after the
        // failure.
        QCOMPARE(count(t.db(), "abastecimento"), 0);
        QCOMPARE(count(t.db(), "transacoes"), 1);
        QVERIFY(!t.db().inTransaction());
    }

    void transactionNumberIsTwelveDigits_data() { test::addEngineRows(); }
    // nextTransactionText pads the next number to twelve digits and moves on once a transaction is
    // stored. The stored column itself holds the plain number 1.
    void transactionNumberIsTwelveDigits()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        test::seedFuelingRegistry(t.db());
        const FuelingStore store(t.db());
        QCOMPARE(store.nextTransactionText(), QString("000000000001"));
        store.insert(paidFueling());
        QCOMPARE(store.nextTransactionText(), QString("000000000002"));
        QCOMPARE(t.db().scalar("SELECT idtransacoes FROM transacoes").toLongLong(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFuelingStore)
#include "tst_fuelingstore.moc"
