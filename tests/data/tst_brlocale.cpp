#include "data/BrLocale.h"

#include <QTest>

using namespace tramonel::data;

class TestBrLocale : public QObject {
    Q_OBJECT
private slots:
    void parseNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("comma decimal, point thousands") << "1.234,56" << true << 1234.56;
        QTest::newRow("comma decimal") << "1234,56" << true << 1234.56;
        QTest::newRow("point decimal") << "1234.56" << true << 1234.56;
        QTest::newRow("short comma") << "150,5" << true << 150.5;
        QTest::newRow("short point") << "150.5" << true << 150.5;
        QTest::newRow("point as thousands") << "1.500" << true << 1500.0;
        QTest::newRow("two thousands groups") << "1.234.567,8" << true << 1234567.8;
        QTest::newRow("leading zero is decimal") << "0.500" << true << 0.5;
        QTest::newRow("negative") << "-3,5" << true << -3.5;
        QTest::newRow("currency and blanks") << " R$ 1.000,00 " << true << 1000.0;
        QTest::newRow("integer") << "42" << true << 42.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "   " << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("trailing letters") << "12a" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("bad grouping") << "1.23,4" << false << 0.0;
        QTest::newRow("bad grouping no comma") << "12.34.56" << false << 0.0;
        QTest::newRow("sign only") << "-" << false << 0.0;
        QTest::newRow("exponent") << "1e5" << false << 0.0;
    }
    void parseNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto parsed = tramonel::data::parseNumber(text);
        QCOMPARE(parsed.has_value(), ok);
        if (ok)
            QCOMPARE(*parsed, value);
    }

    void formatting_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("money");
        QTest::newRow("thousands") << 1234.5 << "1.234,50" << "R$ 1.234,50";
        QTest::newRow("millions") << 1234567.891 << "1.234.567,89" << "R$ 1.234.567,89";
        QTest::newRow("zero") << 0.0 << "0,00" << "R$ 0,00";
        QTest::newRow("tiny negative rounds to zero") << -0.001 << "0,00" << "R$ 0,00";
        QTest::newRow("negative") << -5.0 << "-5,00" << "-R$ 5,00";
    }
    void formatting()
    {
        QFETCH(double, value);
        QFETCH(QString, number);
        QFETCH(QString, money);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(formatNumber(value), number);
        QCOMPARE(formatMoney(value), money);
        QLocale::setDefault(QLocale::system());
    }

    void dates()
    {
        QCOMPARE(parseDate("05/03/2026"), QDate(2026, 3, 5));
        QVERIFY(!parseDate("").isValid());
        QVERIFY(!parseDate("31/02/2026").isValid());
        QCOMPARE(formatDate(QDate(2026, 3, 5)), QString("05/03/2026"));
        QCOMPARE(formatDate(QDate()), QString());
    }
};

QTEST_GUILESS_MAIN(TestBrLocale)
#include "tst_brlocale.moc"
