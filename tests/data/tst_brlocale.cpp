/*
 * Tests the data helpers that read and write numbers, money and dates in Brazilian form, each slot
 * taking rows from its _data slot and comparing the helper's result with them. The rows fix the
 * rules callers rely on: comma or point decimals, point thousands groups of exactly three digits,
 * an optional "R$" and blanks, no exponent or special values, and refusal of any number with more
 * than 15 significant digits. readNumber is checked to measure digits even where parseNumber
 * refuses, and both must agree on exactness. Output uses Brazilian separators whatever the default
 * QLocale is.
 */
#include "data/BrLocale.h"

#include <QTest>

using namespace tramonel::data;

class TestBrLocale : public QObject {
    Q_OBJECT
private slots:
    void parseNumber_data()
    {
        // ok is whether parseNumber returns a value; value is compared only when ok is true, so
        // refused rows carry 0.0 as filler.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("comma decimal, point thousands") << "1.234,56" << true << 1234.56;
        QTest::newRow("comma decimal") << "1234,56" << true << 1234.56;
        QTest::newRow("point decimal") << "1234.56" << true << 1234.56;
        QTest::newRow("short comma") << "150,5" << true << 150.5;
        QTest::newRow("short point") << "150.5" << true << 150.5;
        // A point followed by exactly three digits groups thousands, so "1.500" is 1500, while
        // "150.5" and "1234.56" take the point as decimal; a zero integer part ("0.500") makes it
        // decimal again.
        QTest::newRow("point as thousands") << "1.500" << true << 1500.0;
        QTest::newRow("two thousands groups") << "1.234.567,8" << true << 1234567.8;
        QTest::newRow("leading zero is decimal") << "0.500" << true << 0.5;
        QTest::newRow("negative") << "-3,5" << true << -3.5;
        // Surrounding blanks and the "R$" sign are dropped before the number is read.
        QTest::newRow("currency and blanks") << " R$ 1.000,00 " << true << 1000.0;
        QTest::newRow("integer") << "42" << true << 42.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "   " << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("trailing letters") << "12a" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        // Once points group thousands, every group after the first must have three digits, so
        // "1.23,4" and "12.34.56" are refused.
        QTest::newRow("bad grouping") << "1.23,4" << false << 0.0;
        QTest::newRow("bad grouping no comma") << "12.34.56" << false << 0.0;
        QTest::newRow("sign only") << "-" << false << 0.0;
        QTest::newRow("exponent") << "1e5" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("not a number") << "nan" << false << 0.0;
        // Nothing a double would round: at most 15 significant digits.
        QTest::newRow("300 digits") << QString(300, u'9') << false << 0.0;
        // "10" followed by 102 groups of ".000" has 308 integer digits, about 1e307: still finite
        // as a double but far past 15 digits.
        QTest::newRow("308 digits, grouped") << "10" + QString(".000").repeated(102) + ",5" << false << 0.0;
        // 9007199254740993 cents, 2^53+1, has 16 significant digits, the first integer a double
        // cannot hold.
        QTest::newRow("2^53+1 cents") << "90.071.992.547.409,93" << false << 0.0;
        QTest::newRow("16 digits") << "1234567890123456" << false << 0.0;
        QTest::newRow("31 decimals") << "1,0000000000000000000000000000001" << false << 0.0;
        // The largest accepted here: 15 significant digits, 13 before the comma and 2 after.
        QTest::newRow("15 digits") << "9.999.999.999.999,99" << true << 9999999999999.99;
        QTest::newRow("negative, 15 digits") << "-999.999.999.999.999" << true << -999999999999999.0;
        QTest::newRow("millions") << "1.234.567,50" << true << 1234567.5;
        // Zeros at the end of the fraction or the start of the integer part do not count toward
        // the 15, so this row and the next parse.
        QTest::newRow("trailing decimal zeros do not count") << "2,5000000000000000000000000000000" << true << 2.5;
        QTest::newRow("leading zeros do not count") << "0000000000000000012,5" << true << 12.5;
    }
    void parseNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // parseNumber returns an optional whose has_value is the ok column.
        const auto parsed = tramonel::data::parseNumber(text);
        QCOMPARE(parsed.has_value(), ok);
        if (ok)
            QCOMPARE(*parsed, value);
    }

    // What the number boxes hold against their column: digits before and after the comma.
    void digitsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("integerDigits");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("exact");
        // integerDigits counts digits before the comma without the group points and decimals those
        // after it without trailing zeros: "1.234.567,50" gives 7 and 1, and "0,05" gives 0
        // integer digits.
        QTest::newRow("millions") << "1.234.567,50" << 7 << 1 << true;
        QTest::newRow("below one") << "0,05" << 0 << 2 << true;
        QTest::newRow("negative") << "-12,345" << 2 << 3 << true;
        // 31 decimals with one significant digit stay exact, unlike the 324 row, where the 1
        // before the comma makes 32 significant digits.
        QTest::newRow("31 decimals, one significant") << "0," + QString(30, u'0') + "1" << 0 << 31 << true;
        QTest::newRow("300 digits") << QString(300, u'9') << 300 << 0 << false;
        QTest::newRow("2^53+1 cents") << "90071992547409,93" << 14 << 2 << false;
    }
    void digitsTyped()
    {
        QFETCH(QString, text);
        QFETCH(int, integerDigits);
        QFETCH(int, decimals);
        QFETCH(bool, exact);
        // readNumber still returns a value for text too long to be exact, so a box can measure it;
        // exact() must match whether parseNumber accepts the same text, as the last check asserts.
        const auto n = readNumber(text);
        QVERIFY(n);
        QCOMPARE(n->integerDigits, integerDigits);
        QCOMPARE(n->decimals, decimals);
        QCOMPARE(n->exact(), exact);
        QCOMPARE(tramonel::data::parseNumber(text).has_value(), exact);
    }

    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value"); // invalid: refused
        QTest::newRow("plain") << "4711" << QVariant(4711);
        QTest::newRow("thousands") << "1.500" << QVariant(1500);
        // A fraction of only zeros counts as whole, while "1,5" below is refused.
        QTest::newRow("zero decimals") << "12,00" << QVariant(12);
        QTest::newRow("negative") << "-3" << QVariant(-3);
        QTest::newRow("15 digits, exactly") << "999999999999999" << QVariant(999999999999999LL);
        QTest::newRow("a fraction") << "1,5" << QVariant();
        QTest::newRow("letters") << "12a" << QVariant();
        // 2^53+1 has 16 digits and is refused just as parseNumber refuses it.
        QTest::newRow("16 digits") << "9007199254740993" << QVariant();
        QTest::newRow("empty") << "" << QVariant();
    }
    void wholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        const auto n = parseWholeNumber(text);
        // An invalid QVariant in the row means refusal; otherwise the value is compared as a long
        // long.
        QCOMPARE(n.has_value(), value.isValid());
        if (n)
            QCOMPARE(*n, value.toLongLong());
    }

    void formatting_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("money");
        QTest::newRow("thousands") << 1234.5 << "1.234,50"
                                   << "R$ 1.234,50";
        QTest::newRow("millions") << 1234567.891 << "1.234.567,89"
                                  << "R$ 1.234.567,89";
        QTest::newRow("zero") << 0.0 << "0,00"
                              << "R$ 0,00";
        // -0.001 rounds to zero at two decimals and is shown without a minus sign.
        QTest::newRow("tiny negative rounds to zero") << -0.001 << "0,00"
                                                      << "R$ 0,00";
        // The minus sign goes before the currency sign.
        QTest::newRow("negative") << -5.0 << "-5,00"
                                  << "-R$ 5,00";
    }
    void formatting()
    {
        QFETCH(double, value);
        QFETCH(QString, number);
        QFETCH(QString, money);
        // The default locale is set to US English so the checks show formatting does not follow
        // it; the system locale is set back afterwards.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(formatNumber(value), number);
        QCOMPARE(formatMoney(value), money);
        QLocale::setDefault(QLocale::system());
    }

    // An amount stored before boxes were bounded is shown with its 308 digits, not as "inf".
    void hugeStoredAmountIsShownAsStored()
    {
        // 5e307 is finite, so formatNumber must write every integer digit of it.
        const QString shown = formatNumber(5e307);
        QVERIFY2(!shown.contains("inf"), qPrintable(shown));
        // Removing the group points and keeping the text before the comma leaves the integer
        // digits: 5 followed by 307 zeros is 308.
        QCOMPARE(QString(shown).remove('.').section(',', 0, 0).size(), 308);
        QVERIFY(shown.endsWith(",00"));
    }

    void dates()
    {
        // Dates are read as day/month/year.
        QCOMPARE(parseDate("05/03/2026"), QDate(2026, 3, 5));
        QVERIFY(!parseDate("").isValid());
        // An impossible day gives an invalid QDate.
        QVERIFY(!parseDate("31/02/2026").isValid());
        QCOMPARE(formatDate(QDate(2026, 3, 5)), QString("05/03/2026"));
        // An invalid date is written as empty text.
        QCOMPARE(formatDate(QDate()), QString());
    }
};

QTEST_GUILESS_MAIN(TestBrLocale)
#include "tst_brlocale.moc"
