/*
 * Checks LicenceStore's SQL builders and the expiry rule on each engine. expiringStatement is run
 * through Rows::fetch to see which employees' latest licences fall within a given number of days,
 * listStatement is checked for ordering one employee's licences by expiry, and expiryState is
 * tried at the edges of a 30-day window.
 */
#include "PeopleFixture.h"
#include "data/Rows.h"
#include "data/SqlValues.h"
#include "people/LicenceStore.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace tramonel;
using data::Engine;
using people::ExpiryState;
using people::Licence;

class TestLicenceStore : public QObject {
    Q_OBJECT
private slots:
    // Each employee's latest licence counts: a renewed one hides the old.
    void expiringLicences_data() { test::addEngineRows(); }
    void expiringLicences()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const auto& db = t.db();
        const test::Fixture f(db);
        // A fixed date makes the expected expiry dates below exact.
        const QDate today(2026, 6, 15);
        f.employee(1).name("VENCIDO");
        f.employee(2).name("A VENCER");
        f.employee(3).name("EM DIA");
        f.employee(4).name("RENOVADO");
        f.employee(5).name("VENCE NO LIMITE");
        test::licence(db, 1, 1, today.addDays(-3), "111");
        test::licence(db, 2, 2, today.addDays(12), "222");
        test::licence(db, 3, 3, today.addDays(200), "333");
        test::licence(db, 4, 4, today.addYears(-5), "444");
        test::licence(db, 5, 4, today.addYears(5), "445");
        test::licence(db, 6, 5, today.addDays(30), "555");
        // Employee 3 also has an older licence that expired 400 days ago; only the 200-day one
        // counts, so EM DIA stays out.
        test::licence(db, 7, 3, today.addDays(-400), "332");

        const auto expiring = [&](int days) {
            const data::ListStatement s = people::LicenceStore::expiringStatement(today, days);
            return data::Rows::fetch(db, s.sql, s.params);
        };
        // With a window of 30 days the expected rows are VENCIDO three days past (2026-06-12), A
        // VENCER 12 days ahead (2026-06-27) and VENCE NO LIMITE exactly 30 ahead (2026-07-15).
        const data::Rows r = expiring(30);
        QStringList listed;
        for (int i = 0; i < r.count(); ++i)
            listed << QString("%1 %2 %3")
                          .arg(r.text(i, "nome"), r.text(i, "habilitacao"),
                              data::toDate(r.value(i, "datavencimento")).toString(Qt::ISODate));
        // Rows are expected in this order; RENOVADO and EM DIA are absent because their latest
        // licences lie beyond the window.
        QCOMPARE(listed,
            (QStringList { "VENCIDO 111 2026-06-12", "A VENCER 222 2026-06-27", "VENCE NO LIMITE 555 2026-07-15" }));
        // At 29 days the licence due on day 30 falls outside, leaving two rows, so the limit day
        // itself is inclusive.
        QCOMPARE(expiring(29).count(), 2);
    }

    void licencesOfAnEmployeeByExpiry_data() { test::addEngineRows(); }
    void licencesOfAnEmployeeByExpiry()
    {
        QFETCH(int, engine);
        test::TestDatabase t { Engine(engine) };
        const people::LicenceStore store(t.db());
        Licence l = test::someLicence();
        l.codfuncionario = 7;
        l.datavencimento = QDate(2030, 1, 1);
        // late is inserted first, so the order checked below can only come from the expiry dates
        // and not from the ids.
        const qint64 late = store.insert(l);
        l.datavencimento = QDate(2020, 1, 1);
        const qint64 early = store.insert(l);
        l.codfuncionario = 8;
        // The same licence for employee 8 must not appear in employee 7's list.
        store.insert(l);
        const data::ListStatement s = people::LicenceStore::listStatement(7);
        const data::Rows r = data::Rows::fetch(t.db(), s.sql, s.params);
        QList<qint64> ids;
        for (int i = 0; i < r.count(); ++i)
            ids << qint64(data::toNumber(r.value(i, "codhabilitacao")));
        QCOMPARE(ids, (QList<qint64> { early, late }));
        l.codfuncionario = 7;
        l.categoria = "AE";
        // The object was last used for employee 8, so codfuncionario is set back to 7 before the
        // update rewrites the row.
        store.update(late, l);
        QCOMPARE(store.get(late)->categoria, QString("AE"));
        QCOMPARE(store.get(late)->codfuncionario, 7);
    }

    void expiryStates_data()
    {
        QTest::addColumn<int>("daysFromToday");
        QTest::addColumn<int>("state");
        QTest::newRow("yesterday") << -1 << int(ExpiryState::Expired);
        // Expiring today is still Soon; Expired starts only the day after the date.
        QTest::newRow("today") << 0 << int(ExpiryState::Soon);
        QTest::newRow("last day of the warning") << 30 << int(ExpiryState::Soon);
        QTest::newRow("a day beyond") << 31 << int(ExpiryState::Valid);
    }
    void expiryStates()
    {
        QFETCH(int, daysFromToday);
        QFETCH(int, state);
        const QDate today(2026, 3, 1);
        QCOMPARE(int(people::expiryState(today.addDays(daysFromToday), today, 30)), state);
        // A null date counts as Valid whatever the window.
        QCOMPARE(people::expiryState({}, today, 30), ExpiryState::Valid);
    }
};

// No widgets are used here, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(TestLicenceStore)
#include "tst_licencestore.moc"
