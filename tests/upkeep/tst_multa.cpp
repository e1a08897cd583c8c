/*
 * Tests the traffic fine screen: leaving the infraction day proposes the driver of the vehicle's
 * trip on that day, unreadable input is named without saving, and a paid fine is stored with its
 * bank transaction. The Harness seeds two trips that share 5 March and opens a new fine form
 * before each test. The tests fill widgets directly, emit the signals a user's action would emit,
 * and then read the recorded messages and stored rows.
 */
#include "app/Screens.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "ui/DateEdit.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/NumberEdit.h"
#include "ui/UpperComboBox.h"
#include "ui/UpperLineEdit.h"
#include "upkeep/Multa.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace tramonel;
using ui::Messages;
using upkeep::Tf_Multa;

namespace {

// A truck, its trips 10 (2–5 March, ANA) and 11 (5–8 March, BRUNO), an account and a
// debit operation; the fine screen on them.
struct Harness {
    // screens is built after t in declaration order, so t.db() is ready when the screen is
    // created.
    Harness()
        : screens(t.db())
        , screen(*screens.f_Multa())
    {
        const test::Fixture f(t.db());
        f.branch(1).name("MATRIZ");
        f.vehicle(1).plate("ABC1D23").branch(1);
        f.employee(1).name("ANA");
        f.employee(2).name("BRUNO");
        f.bank(3).name("BANCO TRES");
        f.account(30).bank(3).name("0001 / 123-4");
        f.operation(50).name("PAGAMENTO MULTA").sign("-");
        // Each trip gets a trip row and a movement row with the same id; the movement holds the
        // exit and return dates.
        const auto trip = [&](qint64 id, qint64 driver, QDate out, QDate back) {
            f.trip(id).plate("ABC1D23").set("codfunc", driver);
            f.movement(id).set("idviagem", id).set("datasaida", out).set("dataentrada", back);
        };
        trip(10, 1, QDate(2026, 3, 2), QDate(2026, 3, 5));
        // Trip 10 returns on 5 March, the day trip 11 leaves, so that day matches two trips.
        trip(11, 2, QDate(2026, 3, 5), QDate(2026, 3, 8));
        ui::Modality::setNonBlocking(true);
        // Every test starts on an empty new fine.
        screen.openNew();
    }
    ~Harness() { screen.close(); }

    template <class W> W* field(const char* name) { return screen.findChild<W*>(QLatin1String(name)); }
    // The plate and the day typed, the day's box left.
    void typeNotice(const QString& plate, const QDate& day)
    {
        field<ui::UpperLineEdit>("edtPlaca")->setText(plate);
        field<ui::DateEdit>("dtInfracao")->setDate(day);
        // Emitted by hand, as leaving the box would, so the screen looks up the trips for the
        // plate and day.
        emit field<ui::DateEdit>("dtInfracao")->editingFinished();
    }
    QString driver() { return field<ui::UpperComboBox>("cbMotorista")->currentText(); }
    int count(const char* table) { return t.db().scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }

    test::TestDatabase t;
    Messages::Recorder messages;
    app::Screens screens;
    Tf_Multa& screen;
};

} // namespace

class TestMulta : public QObject {
    Q_OBJECT
private slots:
    // Leaving the day proposes the one trip's driver; with none or two it says so and
    // offers the trips to choose from.
    void theDayProposesTheTripsDriver_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<int>("choices"); // trips offered, "(nenhuma)" aside
        QTest::addColumn<QString>("said");
        // 3 March falls only within trip 10, so ANA is proposed; 5 March matches both trips and no
        // driver is proposed; 20 March matches none.
        QTest::newRow("one trip") << QDate(2026, 3, 3) << "ANA" << 1 << "viagem 00000010: ANA";
        QTest::newRow("two trips") << QDate(2026, 3, 5) << "" << 2 << "2 viagens";
        QTest::newRow("no trip") << QDate(2026, 3, 20) << "" << 0 << "Nenhuma viagem";
    }
    void theDayProposesTheTripsDriver()
    {
        QFETCH(QDate, day);
        QFETCH(QString, driver);
        QFETCH(int, choices);
        QFETCH(QString, said);
        Harness h;
        h.typeNotice("ABC1D23", day);
        QCOMPARE(h.driver(), driver);
        auto* viagem = h.field<ui::UpperComboBox>("cbViagem");
        // The combo holds one entry per trip offered plus the "(nenhuma)" entry.
        QCOMPARE(viagem->count(), choices + 1);
        QVERIFY2(h.field<QLabel>("lblViagem")->text().contains(said), qPrintable(h.field<QLabel>("lblViagem")->text()));
        // The second trip of a shared day, chosen, names its driver.
        if (choices == 2) {
            viagem->setCurrentIndex(2);
            // setCurrentIndex does not emit activated, so the signal is sent as a user's choice
            // would send it.
            emit viagem->activated(2);
            QCOMPARE(h.driver(), QString("BRUNO"));
        }
    }

    // What cannot be read is named, nothing is saved and what was typed stays.
    void badInputIsNamedAndKept_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown plate") << "edtPlaca"
                                       << "ZZZ9Z99"
                                       << "placa";
        QTest::newRow("time") << "edtHora"
                              << "25:70"
                              << "Hora";
        QTest::newRow("amount") << "edtValor"
                                << "12,3,4"
                                << "Valor";
        QTest::newRow("notice date") << "dtNotificacao"
                                     << "31/02/2026"
                                     << "Notificação";
    }
    void badInputIsNamedAndKept()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, named);
        Harness h;
        h.typeNotice("ABC1D23", QDate(2026, 3, 3));
        // A readable amount is set first, so only the row's box is wrong; in the "amount" row that
        // box is then overwritten.
        h.field<ui::NumberEdit>("edtValor")->setText("130,16");
        QWidget* w = h.field<QWidget>(qPrintable(box));
        // Date boxes are read and written through DateEdit's own text, the rest as plain line
        // edits.
        if (auto* date = qobject_cast<ui::DateEdit*>(w))
            date->setText(typed);
        else
            static_cast<QLineEdit*>(w)->setText(typed);
        QTest::mouseClick(h.field<QPushButton>("btnGravar"), Qt::LeftButton);
        QCOMPARE(h.messages.records().size(), 1);
        // One message only, naming the field, with no further prompts.
        QVERIFY2(h.messages.records().first().text.contains(named), qPrintable(h.messages.records().first().text));
        QCOMPARE(h.count("multa"), 0);
        // Reads the box back the same way it was written, to check that the text typed is still
        // there.
        const QString kept = qobject_cast<ui::DateEdit*>(w) ? static_cast<ui::DateEdit*>(w)->text()
                                                            : static_cast<QLineEdit*>(w)->text();
        QCOMPARE(kept, typed);
    }

    // From the plate to the named driver to the payment: one fine and its bank transaction.
    void savesThePaidFineWithItsTransaction()
    {
        Harness h;
        h.typeNotice("ABC1D23", QDate(2026, 3, 3));
        h.field<ui::UpperLineEdit>("edtHora")->setText("14:35");
        h.field<ui::NumberEdit>("edtValor")->setText("130,16");
        h.field<ui::DateEdit>("dtNotificacao")->setDate(QDate(2026, 3, 15));
        h.field<ui::DateEdit>("dtPagamento")->setDate(QDate(2026, 4, 2));
        // Account and operation are chosen by their text, as typed into the editable combos.
        h.field<ui::UpperComboBox>("cbConta")->setEditText("0001 / 123-4");
        h.field<ui::UpperComboBox>("cbOperacao")->setEditText("PAGAMENTO MULTA");
        QTest::mouseClick(h.field<QPushButton>("btnGravar"), Qt::LeftButton);
        QCOMPARE(h.count("multa"), 1);
        const upkeep::Fine f = *upkeep::FineStore(h.t.db()).get(1);
        // The day from the date box and the time from the time box are stored together as one date
        // and time.
        QCOMPARE(f.datainfracao, QDateTime(QDate(2026, 3, 3), QTime(14, 35)));
        QCOMPARE(f.codfuncionario, std::optional<qint64>(1));
        // Driver 1 and trip 10 come from the proposal made when 3 March was left.
        QCOMPARE(f.idviagem, std::optional<qint64>(10));
        QCOMPARE(f.situacao, QString(upkeep::finePaid));
        QCOMPARE(f.prazoIndicacao(), QDate(2026, 4, 14));
        // The debit operation's minus sign makes the 130,16 payment -130.16.
        QCOMPARE(h.t.db().scalar("SELECT valor FROM transacoes WHERE idmulta = 1").toDouble(), -130.16);
        QVERIFY(h.field<QLabel>("lblPontos")->text().startsWith("3 ponto(s)"));
    }
};

QTEST_MAIN(TestMulta)
#include "tst_multa.moc"
