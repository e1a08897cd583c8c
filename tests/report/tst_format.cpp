/*
 * Checks displayText, which turns a value and a format string into report text, through one
 * data-driven table. The table covers numeric formats with positive;negative;zero sections,
 * currency, percent, suffixes, dates, date-times and values that arrive as text. Every expected
 * result uses comma decimals and dot thousands, and a '$' in a format prints as 'R$ '.
 */
#include "report/Format.h"

#include <QTest>

using namespace tramonel::report;

class TestFormat : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a value, a format and the exact text expected; an empty format asks for the
    // value's default rendering.
    void values_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // Sections are split by ';': the first is used for positive values and the second for
        // negatives, which carries its own minus sign or parentheses.
        const QString number = "#,0.00;-#,0.00";
        const QString moneyParens = "$#,0.00;($#,0.00)";
        const QString moneyMinus = "$#,0.00;-$#,0.00";
        const QString km = "#,0.00km;-#,0.00km";
        QTest::newRow("number thousands") << QVariant(1234.5) << number << "1.234,50";
        QTest::newRow("number millions") << QVariant(1234567.891) << number << "1.234.567,89";
        QTest::newRow("number negative") << QVariant(-1234.5) << number << "-1.234,50";
        QTest::newRow("number small") << QVariant(0.5) << number << "0,50";
        // 2.345 has no exact double, and the expected 2,35 needs half-up rounding to hold even so.
        QTest::newRow("number rounds half up") << QVariant(2.345) << number << "2,35";
        // -0.001 rounds to zero at two decimals and must print without the negative section's
        // minus, giving 0,00 and not -0,00.
        QTest::newRow("tiny negative is zero") << QVariant(-0.001) << number << "0,00";
        QTest::newRow("integer value") << QVariant(12) << number << "12,00";
        QTest::newRow("money parens") << QVariant(1234.5) << moneyParens << "R$ 1.234,50";
        QTest::newRow("money parens negative") << QVariant(-1234.5) << moneyParens << "(R$ 1.234,50)";
        QTest::newRow("money minus negative") << QVariant(-30.0) << moneyMinus << "-R$ 30,00";
        QTest::newRow("money zero") << QVariant(0.0) << moneyMinus << "R$ 0,00";
        // A percent format prints the value as given, so 10 stays 10,00 % and not 1000,00 %; with
        // no negative section, a negative keeps a plain minus.
        QTest::newRow("percent is not scaled") << QVariant(10) << "0.00 %"
                                               << "10,00 %";
        QTest::newRow("percent negative, no section") << QVariant(-2.5) << "0.00 %"
                                                      << "-2,50 %";
        QTest::newRow("whole number") << QVariant(12345.6) << "#,0;-#,0"
                                      << "12.346";
        QTest::newRow("whole negative") << QVariant(-999.4) << "#,0;-#,0"
                                        << "-999";
        QTest::newRow("km suffix") << QVariant(8.456) << km << "8,46km";
        QTest::newRow("km negative") << QVariant(-1500.0) << km << "-1.500,00km";
        // A third section is used for exactly zero and may be plain text.
        QTest::newRow("zero section") << QVariant(0.0) << "#,0.00;-#,0.00;zero"
                                      << "zero";
        // '#' places are optional: 1.5 under 0.## prints a single decimal, 1,5.
        QTest::newRow("optional decimals") << QVariant(1.5) << "0.##"
                                           << "1,5";
        // Text that parses as a number is formatted as one; text that does not passes through
        // unchanged; a typed null prints empty.
        QTest::newRow("number as text") << QVariant("1234.5") << number << "1.234,50";
        QTest::newRow("text stays text") << QVariant("ABC") << number << "ABC";
        QTest::newRow("null is empty") << QVariant(QMetaType(QMetaType::Double)) << moneyMinus << "";
        // With no format, a double prints with comma decimals and no thousands separator, an
        // integer prints bare, and a date prints as dd/mm/yyyy.
        QTest::newRow("plain double") << QVariant(1234.5) << ""
                                      << "1234,5";
        QTest::newRow("plain integer") << QVariant(qlonglong(42)) << ""
                                       << "42";
        QTest::newRow("date") << QVariant(QDate(2026, 3, 7)) << ""
                              << "07/03/2026";
        QTest::newRow("date format") << QVariant(QDate(2026, 3, 7)) << "dd/mm/yyyy"
                                     << "07/03/2026";
        // A date-time at midnight drops its time part; any other time is shown in full.
        QTest::newRow("date-time at midnight") << QVariant(QDateTime(QDate(2026, 3, 7), QTime(0, 0))) << ""
                                               << "07/03/2026";
        QTest::newRow("date-time with time") << QVariant(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9))) << ""
                                             << "07/03/2026 14:05:09";
        // 'mm' right after hours means minutes, not month; 'nn' stands for minutes too.
        QTest::newRow("minutes after hours")
            << QVariant(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9))) << "dd/mm/yyyy hh:mm"
            << "07/03/2026 14:05";
        QTest::newRow("nn minutes") << QVariant(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9))) << "hh:nn"
                                    << "14:05";
        // ISO date text, as SQLite returns dates, is read as a date-time and formatted like one.
        QTest::newRow("ISO text from SQLite") << QVariant("2026-03-07 00:00:00") << ""
                                              << "07/03/2026";
        QTest::newRow("ISO text formatted") << QVariant("2026-03-07 08:30:00") << "dd/mm/yyyy hh:nn"
                                            << "07/03/2026 08:30";
    }
    void values()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(displayText(value, format), expected);
    }
};

QTEST_MAIN(TestFormat)
#include "tst_format.moc"
