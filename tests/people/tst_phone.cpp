/*
 * Checks Phone without a database. split breaks stored text at its first hyphen into ddd and fone,
 * and joined rebuilds the text from the parts and the previously stored value.
 */
#include "people/Phone.h"

#include <QTest>

using namespace tramonel;
using people::Phone;

class TestPhone : public QObject {
    Q_OBJECT
private slots:
    void phonesSplitAtTheFirstDashAndJoinBackUnchanged_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("ddd");
        QTest::addColumn<QString>("fone");
        QTest::newRow("two-digit area code") << "11-33334444"
                                             << "11"
                                             << "33334444";
        QTest::newRow("three-digit area code") << "011-33334444"
                                               << "011"
                                               << "33334444";
        QTest::newRow("no hyphen") << "33334444"
                                   << ""
                                   << "33334444";
        QTest::newRow("hyphen inside the number") << "11-97442-7491"
                                                  << "11"
                                                  << "97442-7491";
        // A leading hyphen leaves ddd empty and is dropped from fone.
        QTest::newRow("hyphen first") << "-3333"
                                      << ""
                                      << "3333";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void phonesSplitAtTheFirstDashAndJoinBackUnchanged()
    {
        QFETCH(QString, stored);
        QFETCH(QString, ddd);
        QFETCH(QString, fone);
        const Phone p = Phone::split(stored);
        QCOMPARE(p.ddd, ddd);
        QCOMPARE(p.fone, fone);
        // Passing the original text back to joined must return it unchanged, even for "-3333".
        // Joined against an unrelated previous text, its parts would give "3333", as the "number
        // only" row shows.
        QCOMPARE(p.joined(stored), stored);
    }

    void typedPhonesJoin_data()
    {
        QTest::addColumn<QString>("ddd");
        QTest::addColumn<QString>("fone");
        QTest::addColumn<QString>("stored");
        QTest::newRow("both") << "21"
                              << "99998888"
                              << "21-99998888";
        QTest::newRow("number only") << ""
                                     << "99998888"
                                     << "99998888";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
    }
    void typedPhonesJoin()
    {
        QFETCH(QString, ddd);
        QFETCH(QString, fone);
        QFETCH(QString, stored);
        // The previous text differs from the typed parts, so the parts decide: a hyphen joins them
        // only when ddd is set, and both empty give an empty string.
        QCOMPARE((Phone { ddd, fone }.joined("11-12345678")), stored);
    }
};

QTEST_GUILESS_MAIN(TestPhone)
#include "tst_phone.moc"
