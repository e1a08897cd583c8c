/*
 * Checks two things in OperationTypeStore. The static signedAmount makes an amount negative for
 * the sign "-", including when blanks surround it, and leaves it unchanged for "+" or no sign.
 * byName reads an operation's id and sign, and gives std::nullopt for a name that is not stored.
 */
#include "finance/OperationTypeStore.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;

class TestOperationTypeStore : public QObject {
    Q_OBJECT
private slots:
    void operationSignGivesTheAmountItsSign_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("signedAmount");
        QTest::newRow("debit") << "-" << 150.5 << -150.5;
        QTest::newRow("debit, blank around") << " - " << 10.0 << -10.0;
        QTest::newRow("credit") << "+" << 150.5 << 150.5;
        QTest::newRow("no sign") << "" << 7.0 << 7.0;
    }
    void operationSignGivesTheAmountItsSign()
    {
        QFETCH(QString, op);
        QFETCH(double, amount);
        QFETCH(double, signedAmount);
        QCOMPARE(finance::OperationTypeStore::signedAmount(op, amount), signedAmount);
    }

    void byNameGivesTheSign()
    {
        test::TestDatabase t;
        // The table is emptied first, so the single fixture row is the only match and has id 1.
        t.db().exec("DELETE FROM tipooperacaobanco");
        test::Fixture(t.db()).operation(1).name("PAGAMENTO").sign("-");
        const auto operation = finance::OperationTypeStore(t.db()).byName("PAGAMENTO");
        QVERIFY(operation);
        QCOMPARE(operation->id, 1);
        QCOMPARE(operation->op, QString("-"));
        QCOMPARE(finance::OperationTypeStore(t.db()).byName("NENHUMA"), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestOperationTypeStore)
#include "tst_operationtypestore.moc"
