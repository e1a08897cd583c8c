#include "data/Rows.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "upkeep/MaintenanceStore.h"

#include <QTest>

using namespace tramonel;
using data::DbError;
using data::Engine;
using upkeep::MaintenanceOrder;
using upkeep::MaintenanceStore;

namespace {

int count(const data::Database& db, const QString& table)
{
    // The table name is concatenated into the query, so callers pass only fixed names.
    return db.scalar("SELECT COUNT(*) FROM " + table).toInt();
}

// A vehicle at branch 1, a workshop (supplier 7), two accounts of two banks and a debit
// and a credit operation.
void seed(const data::Database& db)
{
    const test::Fixture f(db);
    f.branch(1).name("MATRIZ");
    f.vehicle(1).plate("ABC1D23");
    f.supplier(7).name("OFICINA D'ESTRADA");
    f.bank(3).name("BANCO TRES");
    f.bank(4).name("BANCO QUATRO");
    f.account(30).bank(3).name("0001 / 123-4");
    f.account(40).bank(4).name("0002 / 567-8");
    f.operation(50).name("PAGAMENTO OFICINA").sign("-");
    f.operation(51).name("ESTORNO OFICINA").sign("+");
}

MaintenanceOrder paidOrder()
{
    MaintenanceOrder o;
    o.codveiculo = 1;
    o.codfilial = 1;
    o.dataentrada = QDate(2026, 3, 2);
    o.codfornec = 7;
    o.descricao = "FREIOS";
    o.idconta = 30;
    o.idoperacao = 50;
    // 2 × 180.25 + 1.5 × 100 = 510.5, the amount booked for this order.
    o.itens = { { "PASTILHAS", std::nullopt, 2, 180.25 }, { "MÃO DE OBRA", std::nullopt, 1.5, 100 } };
    return o;
}

// The order's bank transactions as rows of text, ordered by number.
QStringList transactions(const data::Database& db)
{
    const data::Rows r = data::Rows::fetch(db,
        "SELECT idtransacoes, filial, banco, conta, iddestinatario, tipodestinatario, valor, data, descricao,"
        " tipooperacao, idmanutencao, idabs FROM transacoes ORDER BY idtransacoes");
    QStringList rows;
    for (int i = 0; i < r.count(); ++i)
        rows << QString("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12")
                    .arg(r.id(i, "idtransacoes").value_or(0))
                    .arg(r.id(i, "filial").value_or(0))
                    .arg(r.id(i, "banco").value_or(0))
                    .arg(r.id(i, "conta").value_or(0))
                    .arg(r.id(i, "iddestinatario").value_or(0))
                    .arg(r.id(i, "tipodestinatario").value_or(0))
                    .arg(r.number(i, "valor").value_or(0))
                    .arg(r.date(i, "data").toString(Qt::ISODate), r.text(i, "descricao"))
                    .arg(r.id(i, "tipooperacao").value_or(0))
                    .arg(r.id(i, "idmanutencao").value_or(0))
                    .arg(r.id(i, "idabs").value_or(0));
    return rows;
}

} // namespace

class TestOrderStore : public QObject {
    Q_OBJECT
private slots:
    // The order's transaction follows it: booked with the operation's sign, rewritten,
    // removed when the account goes, booked again, and deleted with the order.
    void orderKeepsItsTransactionInStep_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<qint64>("operation");
        QTest::addColumn<QString>("amount");
        for (Engine e : test::engines()) {
            // The debit operation books the amount negative and the credit operation books it
            // positive.
            QTest::newRow(qPrintable(test::engineName(e) + " debit")) << int(e) << qint64(50) << "-510.5";
            QTest::newRow(qPrintable(test::engineName(e) + " credit")) << int(e) << qint64(51) << "510.5";
        }
    }
    void orderKeepsItsTransactionInStep()
    {
        QFETCH(int, engine);
        QFETCH(qint64, operation);
        QFETCH(QString, amount);
        test::TestDatabase t { Engine(engine) };
        const data::Database& db = t.db();
        seed(db);
        // A fueling's transaction already holds number 8; it must stay untouched, and the order's
        // transaction takes 9.
        db.exec("INSERT INTO transacoes (idtransacoes, idabs, valor) VALUES (8, 1, -10)");
        const MaintenanceStore store(db);

        MaintenanceOrder o = paidOrder();
        o.idoperacao = operation;
        const upkeep::SavedOrder saved = store.save(std::nullopt, o);
        QCOMPARE(saved.idmanutencao, 1);
        QCOMPARE(saved.idtransacoes, std::optional<qint64>(9));
        QCOMPARE(store.get(1), o);
        // Transaction 8 has no date or description, hence the three spaces after -10.
        const QString other = "8 0 0 0 0 0 -10   0 0 1";
        QCOMPARE(transactions(db),
            QStringList() << other
                          << QString("9 1 3 30 7 1 %1 2026-03-02 MANUTENÇÃO OS 1 %2 1 0").arg(amount).arg(operation));

        // Another account, fewer lines, no workshop: the same transaction, rewritten.
        o.idconta = 40;
        // Without a workshop the recipient is null, shown as 0 in the rewritten row.
        o.codfornec.reset();
        // Dropping the labour line leaves 2 × 180.25 = 360.5.
        o.itens.removeLast();
        o.dataentrada = QDate(2026, 3, 5);
        store.update(1, o);
        const QString rewritten = amount.startsWith('-') ? "-360.5" : "360.5";
        QCOMPARE(transactions(db),
            QStringList()
                << other << QString("9 1 4 40 0 1 %1 2026-03-05 MANUTENÇÃO OS 1 %2 1 0").arg(rewritten).arg(operation));

        // Without an account the order's transaction is deleted, while the order itself still
        // reads back equal.
        o.idconta.reset();
        store.update(1, o);
        QCOMPARE(transactions(db), QStringList { other });
        QCOMPARE(store.get(1), o);

        o.idconta = 30;
        store.update(1, o);
        QCOMPARE(transactions(db).size(), 2);
        // Booked again, it takes number 9 once more, on account 30 of bank 3.
        QVERIFY(transactions(db).last().startsWith("9 1 3 30 "));

        store.remove(1);
        QCOMPARE(transactions(db), QStringList { other });
        QCOMPARE(count(db, "manutencao"), 0);
        QCOMPARE(count(db, "manutencaoitem"), 0);
    }

    // No operation named: nothing is booked.
    void orderWithoutOperationBooksNothing_data() { test::addEngineRows(); }
    void orderWithoutOperationBooksNothing()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        seed(t.db());
        MaintenanceOrder o = paidOrder();
        // The account stays set; only the missing operation prevents the booking.
        o.idoperacao.reset();
        QCOMPARE(MaintenanceStore(t.db()).save(std::nullopt, o).idtransacoes, std::nullopt);
        QCOMPARE(count(t.db(), "transacoes"), 0);
    }

    // The transaction's number stays taken by another workstation: neither the new order
    // nor its lines stay; an edit that fails so keeps the stored order and transaction.
    void saveThatFailsLeavesNothingHalfWritten_data() { test::addEngineRows(); }
    void saveThatFailsLeavesNothingHalfWritten()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const data::Database& db = t.db();
        seed(db);
        db.exec("INSERT INTO transacoes (idtransacoes, valor) VALUES (1, 5)");
        // This generator always offers 1 for transacoes, a number already taken; other tables get
        // their next number as usual.
        const MaintenanceStore stuck(db, [](const data::Database& d, const QString& table, const QString& column) {
            return table == "transacoes" ? qint64(1) : data::nextId(d, table, column);
        });
        try {
            stuck.save(std::nullopt, paidOrder());
            QFAIL("a number that stays taken must not be saved");
        } catch (const DbError& e) {
            // The failure surfaces as a unique violation raised from the store's save.
            QVERIFY(e.isUniqueViolation());
        }
        QCOMPARE(count(db, "manutencao"), 0);
        QCOMPARE(count(db, "manutencaoitem"), 0);
        QCOMPARE(count(db, "transacoes"), 1);
        // No database transaction is left open after the failure.
        QVERIFY(!db.inTransaction());

        MaintenanceOrder unpaid = paidOrder();
        // Without an account, the normal store inserts the order with no bank transaction.
        unpaid.idconta.reset();
        const qint64 id = MaintenanceStore(db).insert(unpaid);
        // Editing it into a paid order needs a transaction number, and the taken 1 makes the
        // update throw.
        QVERIFY_THROWS_EXCEPTION(DbError, stuck.update(id, paidOrder()));
        // The stored order reads back unchanged, and the transaction table still holds only the
        // row inserted by hand.
        QCOMPARE(MaintenanceStore(db).get(id), unpaid);
        QCOMPARE(count(db, "transacoes"), 1);
    }
};

QTEST_GUILESS_MAIN(TestOrderStore)
#include "tst_orderstore.moc"
