/*
 * Drives the trip screen end to end through TripScreenDriver and checks both what it shows and
 * what lands in the database. Each slot builds its own driver on a new database seeded with the
 * trip registry. Engine-driven slots get one data row per database engine. Messages the screen
 * raises are read back from the driver's recorder, and answers to its questions are queued with
 * answerNext before the action that asks them. Stored trips come from storedTrip through
 * TripStore::insert, fuelings from addFueling and expenses from insertExpense, before the screen
 * is opened with abreViagem or started empty with novaViagem.
 */
#include "../fueling/FuelingControls.h"
#include "TripScreenDriver.h"
#include "data/SqlValues.h"
#include "fueling/Abastecimento.h"
#include "support/LookupQuestion.h"
#include "ui/ButtonKeys.h"
#include "ui/FieldMark.h"
#include "ui/UnsavedChanges.h"

#include <QCheckBox>
#include <QLabel>

using namespace tramonel;
using data::Engine;
using R = test::TripRegistry;
using test::TripScreenDriver;
using ui::Icon;

namespace {

// Confirmation after a new trip is saved. Several tests expect it exactly, as the only message or
// as the first or last one.
const QString sucessoNova = "Viagem cadastrado com Sucesso !";
// Warning expected when only one of the advance date and the advance amount is filled;
// newTripByAdvanceDecision expects it before the success message.
const QString avisoAdiantamento
    = "Para registra o adiantamento informe os campos Data Adiantamento e Valor Adiantamento !";

// Reads one value. When the SQL holds a :id placeholder the id fills it; most callers write the
// trip number into the text instead.
QVariant value(const data::Database& db, const QString& sql, qint64 id = 0)
{
    return db.scalar(sql, { { ":id", id } });
}

// Counts every row of the table whatever trip it belongs to, so a zero proves a refused or failed
// save wrote nothing anywhere.
int total(const data::Database& db, const QString& table)
{
    return db.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

// An open trip as the store writes it: branch 1, the registry plate and driver, freight 900, an
// advance of 500 dated 1 March, settlement on 10 March, and exit on 1 March at km 1000 through
// gatehouse 2. Tests compare its rota afterwards to show an update was undone or never written.
trips::TripValues storedTrip()
{
    trips::TripValues v;
    v.codfilial = 1;
    v.placa = R::placa;
    v.motorista = R::motorista;
    v.rota = "ROTA D'AGUA";
    v.situacao = trips::situacaoAberto;
    v.vlfrete = 900;
    v.dataAdiantamento = QDate(2026, 3, 1);
    v.valorAdiantamento = 500;
    v.dataAcerto = QDate(2026, 3, 10);
    v.dataSaida = QDate(2026, 3, 1);
    v.kmSaida = 1000;
    v.portariaSaida = R::portariaAreia;
    return v;
}

// Whether Qt last told a window that a modal window blocks it.
struct BlockWatch : QObject {
    // The watch installs itself as an event filter on w and starts unblocked. Only WindowBlocked
    // and WindowUnblocked events that arrive after installation change the flag.
    explicit BlockWatch(QWidget* w) { w->installEventFilter(this); }
    bool blocked = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::WindowBlocked)
            blocked = true;
        else if (e->type() == QEvent::WindowUnblocked)
            blocked = false;
        // Returning false lets every event still reach the widget, so watching does not change how
        // the window behaves.
        return false;
    }
};

} // namespace

// Each slot builds its own TripScreenDriver with its own TestDatabase, so no rows and no screen
// state carry over from one test to the next.
class TestCadastroViagem : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any slot. The key tests at the end expect Return and Enter not to press the
    // delete button while Space does.
    void initTestCase() { ui::installButtonKeys(); }

    // Four advance cases for each engine: date and amount, neither, amount alone, and date alone.
    void newTripByAdvanceDecision_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("valor");
        for (Engine e : test::engines()) {
            const QString n = test::engineName(e) + " ";
            // The amount is typed in Brazilian form, with a dot for thousands and a comma for
            // decimals; the last branch of the test expects 1500.75 stored.
            QTest::newRow(qPrintable(n + "date and amount")) << int(e) << "02/03/2026"
                                                             << "1.500,75";
            QTest::newRow(qPrintable(n + "neither")) << int(e) << ""
                                                     << "";
            QTest::newRow(qPrintable(n + "amount only")) << int(e) << ""
                                                         << "300";
            QTest::newRow(qPrintable(n + "date only")) << int(e) << "02/03/2026"
                                                       << "";
        }
    }
    // Saves a new trip with each advance case and checks the messages, the trip row, the exit
    // movement, the advance row and the screen's state afterwards.
    void newTripByAdvanceDecision()
    {
        QFETCH(int, engine);
        QFETCH(QString, data);
        QFETCH(QString, valor);
        TripScreenDriver d { Engine(engine) };
        d.novaViagem();
        // On a new database the first trip gets number 1, which every query below writes into its
        // text.
        const QString numero = d.s->codviagem();
        QCOMPARE(numero, QString("1"));
        d.showTrip();
        // Leaving the branch and plate boxes filled in the branch name and the vehicle name from
        // the registry.
        QCOMPARE(d.edtFantasia()->text(), R::filial1);
        QCOMPARE(d.edtVeiculo()->text(), R::veiculo);
        TripScreenDriver::type(d.dtAdiantamento(), data);
        TripScreenDriver::type(d.edtValorAdiantamento(), valor);
        TripScreenDriver::type(d.edtObservacaoAdiantamento(), "VALE D'ANTES");
        TripScreenDriver::click(d.btnSalvar());

        // The warning comes only when exactly one of the two is typed. For example, date only
        // gives false != true, so warned; neither gives false != false, so no warning.
        const bool warned = data.isEmpty() != valor.isEmpty();
        QCOMPARE(d.messages.texts(),
            warned ? QStringList({ avisoAdiantamento, sucessoNova }) : QStringList({ sucessoNova }));
        if (warned) {
            QCOMPARE(d.messages.records().first().caption, QString("Atenção !"));
            QCOMPARE(d.messages.records().first().icon, Icon::Warning);
        }
        // Warned or not, the last message is the success confirmation, so the one-sided advance
        // does not stop the trip from being saved.
        QCOMPARE(d.messages.records().last().caption, QString("Confirmação"));
        QCOMPARE(d.messages.records().last().icon, Icon::Information);

        const auto& db = d.db();
        QCOMPARE(value(db, "SELECT placa FROM viagem WHERE idviagem = 1").toString(), R::placa);
        QCOMPARE(value(db, "SELECT codfunc FROM viagem WHERE idviagem = 1").toInt(), 7);
        // The stored trip carries driver 7's registry commission, 10.5.
        QCOMPARE(data::toNumber(value(db, "SELECT comissao FROM viagem WHERE idviagem = 1")), 10.5);
        // 1.234,56 as typed is stored as 1234.56.
        QCOMPARE(data::toNumber(value(db, "SELECT vlfrete FROM viagem WHERE idviagem = 1")), 1234.56);
        QCOMPARE(
            value(db, "SELECT rota FROM viagem WHERE idviagem = 1").toString(), QString("SAO PAULO - CAMPINA D'OESTE"));
        QCOMPARE(value(db, "SELECT situacao FROM viagem WHERE idviagem = 1").toString(), trips::situacaoAberto);
        QCOMPARE(data::toNumber(value(db, "SELECT kmsaida FROM movimentaportaria WHERE idviagem = 1")), 10500.5);
        // The exit gatehouse picked by name is stored as its code: PORTARIA D'AREIA is 2. The
        // column name is used as the schema spells it.
        QCOMPARE(value(db, "SELECT idpotariasaida FROM movimentaportaria WHERE idviagem = 1").toInt(), 2);
        QCOMPARE(
            data::toDate(value(db, "SELECT datasaida FROM movimentaportaria WHERE idviagem = 1")), QDate(2026, 3, 1));

        // Three outcomes. Warned: no advance row at all. Neither typed: one row with null amount
        // and null remark even though a remark was typed. Both typed: amount, remark and date
        // stored.
        const int advances = test::countRows(db, "adiantamento", 1);
        if (warned) {
            QCOMPARE(advances, 0);
        } else if (data.isEmpty()) {
            QCOMPARE(advances, 1);
            QVERIFY(value(db, "SELECT valoradiantamento FROM adiantamento WHERE idviagem = 1").isNull());
            QVERIFY(value(db, "SELECT obs FROM adiantamento WHERE idviagem = 1").isNull());
        } else {
            QCOMPARE(
                data::toNumber(value(db, "SELECT valoradiantamento FROM adiantamento WHERE idviagem = 1")), 1500.75);
            QCOMPARE(value(db, "SELECT obs FROM adiantamento WHERE idviagem = 1").toString(), QString("VALE D'ANTES"));
            QCOMPARE(data::toDate(value(db, "SELECT dataadiantamento FROM adiantamento WHERE idviagem = 1")),
                QDate(2026, 3, 2));
        }
        // The search list shows the trip, the screen is cleared and closed.
        QCOMPARE(d.search.calls, QStringList({ numero }));
        // A successful save hides the screen and clears its boxes; the empty plate stands for the
        // cleared header.
        QVERIFY(!d.s->isVisible());
        QVERIFY(d.edtPlaca()->text().isEmpty());
    }

    // Each row blanks or overwrites some boxes of an otherwise valid trip with an entry movement,
    // and expects only the warning of the first failing check plus the caret in the field it
    // names. The rows run in the order the screen checks.
    void checksInOrder_data()
    {
        QTest::addColumn<QStringList>("blank");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus"); // the field the warning names
        const QString saida = "A movimentação de Saida e Obrigatorioa !";
        const QString entrada = "A movimentação de Entrada e Obrigatorioa para fecha a viagem !";
        // With branch, plate, driver and exit date all blank, only the branch warning appears, so
        // the checks stop at the first failure.
        QTest::newRow("everything") << QStringList { "edtFilial", "edtPlaca", "cbMotorista", "dataSaida" } << "ABERTO"
                                    << "Campo Filial Obrigatorio !"
                                    << "edtFilial";
        QTest::newRow("plate and driver") << QStringList { "edtPlaca", "cbMotorista" } << "ABERTO"
                                          << "Campo placa Obrigatorio !"
                                          << "edtPlaca";
        // The driver is checked before the exit movement: a blank driver and a blank exit km give
        // only the driver warning.
        QTest::newRow("driver and exit") << QStringList { "cbMotorista", "edtKmSaida" } << "ABERTO"
                                         << "Campo Motorista Obrigatorio !"
                                         << "cbMotorista";
        QTest::newRow("exit date") << QStringList { "dataSaida" } << "ABERTO" << saida << "dataSaida";
        QTest::newRow("exit km") << QStringList { "edtKmSaida" } << "ABERTO" << saida << "edtKmSaida";
        // The exit gatehouse is required also when closing; FECHADO does not skip the exit checks.
        QTest::newRow("exit gatehouse") << QStringList { "cbPortariaSaida" } << "FECHADO" << saida << "cbPortariaSaida";
        QTest::newRow("closing without entry km")
            << QStringList { "edtKmEntrada" } << "FECHADO" << entrada << "edtKmEntrada";
        QTest::newRow("closing without entry date")
            << QStringList { "dataEntrada" } << "FECHADO" << entrada << "dataEntrada";
        QTest::newRow("closing without entry gatehouse")
            << QStringList { "cbPortariaEntrada" } << "FECHADO" << entrada << "cbPortariaEntrada";
        // An entry with '=' types the text after it instead of blanking the box. 12,3,4 has two
        // commas and is not read as a number.
        QTest::newRow("freight not a number") << QStringList { "edtValorFrete=12,3,4" } << "ABERTO"
                                              << "O campo Valor do Frete não contém um número válido !"
                                              << "edtValorFrete";
        QTest::newRow("exit km not a number") << QStringList { "edtKmSaida=DOZE" } << "ABERTO"
                                              << "O campo Km Saida não contém um número válido !"
                                              << "edtKmSaida";
        QTest::newRow("advance not a number") << QStringList { "edtValorAdiantamento=1O0" } << "ABERTO"
                                              << "O campo Valor Adiantado não contém um número válido !"
                                              << "edtValorAdiantamento";
        // The branch must be a whole code; A1 is refused as not a number.
        QTest::newRow("branch not a code") << QStringList { "edtFilial=A1" } << "ABERTO"
                                           << "O campo Filial não contém um número válido !"
                                           << "edtFilial";
        // 31 February does not exist; the date check refuses it rather than rolling it over into
        // March.
        QTest::newRow("impossible exit date") << QStringList { "dataSaida=31/02/2026" } << "ABERTO"
                                              << "O campo Data Saida não contém uma data válida !"
                                              << "dataSaida";
        // A driver name missing from the registry is refused with a warning. Unknown gatehouses,
        // items and suppliers are asked about instead.
        QTest::newRow("driver no employee") << QStringList { "cbMotorista=NINGUEM D'AQUI" } << "ABERTO"
                                            << "O Motorista informado não está cadastrado: escolha um nome da lista "
                                               "Motorista !"
                                            << "cbMotorista";
        QTest::newRow("negative freight") << QStringList { "edtValorFrete=-1.234,56" } << "ABERTO"
                                          << "O campo Valor do Frete não aceita valor negativo !"
                                          << "edtValorFrete";
        // A leading plus sign gets its own message, separate from the negative case.
        QTest::newRow("signed freight") << QStringList { "edtValorFrete=+150" } << "ABERTO"
                                        << "O campo Valor do Frete não aceita sinal (+ ou -): informe só o número."
                                        << "edtValorFrete";
        // The advance date is filled as well, so the negative amount fails rather than the
        // one-sided advance.
        QTest::newRow("negative advance")
            << QStringList { "edtValorAdiantamento=-150,5", "dtAdiantamento=02/03/2026" } << "ABERTO"
            << "O campo Valor Adiantado não aceita valor negativo !"
            << "edtValorAdiantamento";
    }
    // Fills a full trip with an entry movement, applies the row's blanks, saves, and checks the
    // single warning, that no table gained a row, and where the caret sits.
    void checksInOrder()
    {
        QFETCH(QStringList, blank);
        QFETCH(QString, situacao);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TripScreenDriver d;
        d.novaViagem();
        d.showTrip();
        // The entry movement is filled up front, so a FECHADO row fails only on the box it blanks.
        TripScreenDriver::type(d.dataEntrada(), "05/03/2026");
        TripScreenDriver::type(d.edtKmEntrada(), "11000");
        TripScreenDriver::pick(d.cbPortariaEntrada(), R::portariaNorte);
        TripScreenDriver::type(d.cbSituacao(), situacao);
        // section('=', 0, 0) is the widget name and section('=', 1) the text. With no '=' the text
        // is empty, which blanks the box.
        for (const QString& b : blank) {
            const QString name = b.section('=', 0, 0);
            const QString text = b.section('=', 1);
            QWidget* w = d.s->findChild<QWidget*>(name);
            QVERIFY2(w, qPrintable(name));
            // Dispatches on widget type; a box that is neither an UpperLineEdit nor an
            // UpperComboBox is taken as a DateEdit.
            if (auto* e = qobject_cast<ui::UpperLineEdit*>(w))
                TripScreenDriver::type(e, text);
            else if (auto* c = qobject_cast<ui::UpperComboBox*>(w))
                TripScreenDriver::type(c, text);
            else
                TripScreenDriver::type(qobject_cast<ui::DateEdit*>(w), text);
        }
        TripScreenDriver::click(d.btnSalvar());
        QCOMPARE(d.messages.texts(), QStringList({ message }));
        QCOMPARE(d.messages.records().first().caption, QString("Atenção !"));
        QCOMPARE(d.messages.records().first().icon, Icon::Warning);
        // No trip, movement or advance row exists, so a refused save writes nothing.
        for (const char* table : { "viagem", "movimentaportaria", "adiantamento" })
            QCOMPARE(total(d.db(), table), 0);
        QCOMPARE(d.focused(), focus);
        // The screen activated again as the message box closes: the caret stays; a later
        // activation (back from the fueling entry) puts it in the branch as always.
        TripScreenDriver::activate(d.s);
        QCOMPARE(d.focused(), focus);
        TripScreenDriver::activate(d.s);
        QCOMPARE(d.focused(), QString("edtFilial"));
        QVERIFY(d.s->isVisible());
        // No saved signal fired, so the opener's list was told nothing.
        QVERIFY(d.search.calls.isEmpty());
    }

    // An open trip may be saved with an entry movement that has a date and an unknown gatehouse
    // but no km.
    void incompleteEntryIsAcceptedWhileOpen()
    {
        TripScreenDriver d;
        d.novaViagem();
        d.showTrip();
        TripScreenDriver::type(d.dataEntrada(), "05/03/2026");
        TripScreenDriver::type(d.cbPortariaEntrada(), "PORTARIA INEXISTENTE");
        // An unknown gatehouse is asked about: Não keeps everything, the caret in the box.
        const QString question = test::lookupQuestion("PORTARIA INEXISTENTE", "Portaria de Entrada");
        // Answers are queued before the click that asks; No here stops the save and leaves the
        // screen as it was.
        d.messages.answerNext(ui::Answer::No);
        TripScreenDriver::click(d.btnSalvar());
        QCOMPARE(d.messages.texts(), QStringList({ question }));
        QCOMPARE(value(d.db(), "SELECT COUNT(*) FROM viagem").toInt(), 0);
        TripScreenDriver::activate(d.s);
        QCOMPARE(d.focused(), QString("cbPortariaEntrada"));
        d.messages.answerNext(ui::Answer::Yes);
        TripScreenDriver::click(d.btnSalvar());
        // The question is asked again on the second save. The recorder still holds the first one,
        // so it appears twice before the success.
        QCOMPARE(d.messages.texts(), QStringList({ question, question, sucessoNova }));
        // Accepting the unknown name stores gatehouse 0 and the blank km as 0, while the typed
        // date is kept.
        QCOMPARE(value(d.db(), "SELECT idportariaentrada FROM movimentaportaria WHERE idviagem = 1").toInt(), 0);
        QCOMPARE(data::toNumber(value(d.db(), "SELECT kmentrada FROM movimentaportaria WHERE idviagem = 1")), 0.0);
        QCOMPARE(data::toDate(value(d.db(), "SELECT dataentrada FROM movimentaportaria WHERE idviagem = 1")),
            QDate(2026, 3, 5));
    }

    // One data row per database engine.
    void existingTripClosesAndReopens_data() { test::addEngineRows(); }
    // Takes a stored trip through a refused close, a close, and a reopen, checking the trip,
    // advance and movement rows after each save.
    void existingTripClosesAndReopens()
    {
        QFETCH(int, engine);
        TripScreenDriver d { Engine(engine) };
        const auto& db = d.db();
        d.store().insert(4, storedTrip(), trips::AdvanceAction::FullRow);
        // 120,50 of the advance spent.
        d.store().insertExpense(4, { QDate(2026, 3, 2), R::pedagio, 1, 120.5, {}, true });
        d.abreViagem(4);
        QCOMPARE(d.edtValorGasto()->text(), QString("120,50"));

        // Closing needs the entry movement.
        TripScreenDriver::type(d.cbSituacao(), trips::situacaoFechado);
        TripScreenDriver::click(d.btnSalvar());
        // Closing without an entry movement is refused, and the stored situacao stays open.
        QCOMPARE(d.messages.texts(), QStringList({ "A movimentação de Entrada e Obrigatorioa para fecha a viagem !" }));
        QCOMPARE(value(db, "SELECT situacao FROM viagem WHERE idviagem = 4").toString(), trips::situacaoAberto);

        // Closed with the advance amount and the settlement date emptied.
        d.messages.clear();
        TripScreenDriver::type(d.dataEntrada(), "06/03/2026");
        // 1.450,25 is read with the dot as a thousands separator, giving 1450.25.
        TripScreenDriver::type(d.edtKmEntrada(), "1.450,25");
        TripScreenDriver::pick(d.cbPortariaEntrada(), R::portariaNorte);
        // On a closed trip, the emptied amount is stored as 0 while the emptied settlement date
        // keeps its stored 10 March, as the checks below show.
        TripScreenDriver::type(d.edtValorAdiantamento(), "");
        TripScreenDriver::type(d.edtDataAcerto(), "");
        TripScreenDriver::type(d.edtRota(), "ROTA NOVA D'AGUA");
        TripScreenDriver::click(d.btnSalvar());
        QCOMPARE(d.messages.texts(), QStringList({ "Viagem Alterada com Sucesso !" }));
        // The update confirmation carries the warning caption but the information icon.
        QCOMPARE(d.messages.records().first().caption, QString("Atenção !"));
        QCOMPARE(d.messages.records().first().icon, Icon::Information);
        QCOMPARE(d.search.calls, QStringList({ "4" }));
        QVERIFY(!d.s->isVisible());
        QCOMPARE(value(db, "SELECT situacao FROM viagem WHERE idviagem = 4").toString(), trips::situacaoFechado);
        QCOMPARE(value(db, "SELECT rota FROM viagem WHERE idviagem = 4").toString(), QString("ROTA NOVA D'AGUA"));
        QCOMPARE(data::toNumber(value(db, "SELECT valoradiantamento FROM adiantamento WHERE idviagem = 4")), 0.0);
        QCOMPARE(data::toDate(value(db, "SELECT dataacerto FROM adiantamento WHERE idviagem = 4")), QDate(2026, 3, 10));
        QCOMPARE(data::toNumber(value(db, "SELECT kmentrada FROM movimentaportaria WHERE idviagem = 4")), 1450.25);
        QCOMPARE(value(db, "SELECT idportariaentrada FROM movimentaportaria WHERE idviagem = 4").toInt(), 1);

        // Reopened: the entry movement is rewritten with what the screen shows; the
        // advance with date and amount is written with its spent part.
        d.messages.clear();
        d.abreViagem(4);
        TripScreenDriver::type(d.cbSituacao(), trips::situacaoAberto);
        // Reopening with the entry boxes blanked writes a null entry date and km 0.
        TripScreenDriver::type(d.dataEntrada(), "");
        TripScreenDriver::type(d.edtKmEntrada(), "");
        TripScreenDriver::type(d.cbPortariaEntrada(), "");
        TripScreenDriver::type(d.edtValorAdiantamento(), "650,40");
        TripScreenDriver::click(d.btnSalvar());
        QCOMPARE(d.messages.texts(), QStringList({ "Viagem Alterada com Sucesso !" }));
        QCOMPARE(value(db, "SELECT situacao FROM viagem WHERE idviagem = 4").toString(), trips::situacaoAberto);
        QVERIFY(value(db, "SELECT dataentrada FROM movimentaportaria WHERE idviagem = 4").isNull());
        QCOMPARE(data::toNumber(value(db, "SELECT kmentrada FROM movimentaportaria WHERE idviagem = 4")), 0.0);
        // The new amount 650,40 is stored, and the 120,50 spent earlier is written alongside it.
        QCOMPARE(data::toNumber(value(db, "SELECT valoradiantamento FROM adiantamento WHERE idviagem = 4")), 650.4);
        QCOMPARE(data::toNumber(value(db, "SELECT valorgasto FROM adiantamento WHERE idviagem = 4")), 120.5);
    }

    // The spent part of the advance is worked out on opening and written back on save: a fueling
    // marked S and an expense stored with true add up.
    void openedTripShowsAndStoresTheSpentAdvance()
    {
        TripScreenDriver d;
        const auto& db = d.db();
        d.store().insert(8, storedTrip(), trips::AdvanceAction::FullRow);
        // Fueling 120 marked S and an expense of 30 make 150 spent; 500 - 150 leaves 350 shown as
        // remaining.
        test::addFueling(db, 1, 8, 120, "S");
        d.store().insertExpense(8, { QDate(2026, 3, 2), R::pedagio, 1, 30, {}, true });
        d.abreViagem(8);
        QCOMPARE(d.edtValorAdiantamento()->text(), QString("500,00"));
        QCOMPARE(d.edtValorGasto()->text(), QString("150,00"));
        QCOMPARE(d.edtValorRestante()->text(), QString("350,00"));
        QCOMPARE(d.edtValorFrete()->text(), QString("900,00"));
        QVERIFY(d.edtKmEntrada()->text().isEmpty());
        QCOMPARE(d.cbMotorista()->currentText(), R::motorista);
        QCOMPARE(d.cbPortariaSaida()->currentText(), R::portariaAreia);
        QCOMPARE(d.DBGrid1()->model()->rowCount(), 1);
        QCOMPARE(d.DBGrid2()->model()->rowCount(), 1);
        // Saving untouched writes the 150 spent into the advance row and keeps freight and
        // settlement date as stored.
        TripScreenDriver::click(d.btnSalvar());
        QCOMPARE(d.messages.texts(), QStringList({ "Viagem Alterada com Sucesso !" }));
        QCOMPARE(data::toNumber(value(db, "SELECT valorgasto FROM adiantamento WHERE idviagem = 8")), 150.0);
        QCOMPARE(data::toNumber(value(db, "SELECT vlfrete FROM viagem WHERE idviagem = 8")), 900.0);
        QCOMPARE(data::toDate(value(db, "SELECT dataacerto FROM adiantamento WHERE idviagem = 8")), QDate(2026, 3, 10));
    }

    void failingStatementLeavesNothing_data() { test::addEngineRows(); }
    // A statement refused by the database leaves no partial rows, for a new trip and for an
    // update, and the screen keeps what was typed.
    void failingStatementLeavesNothing()
    {
        QFETCH(int, engine);
        TripScreenDriver d { Engine(engine) };
        const auto& db = d.db();

        // New trip: the trip row, written last, is refused for its too-long remark.
        d.novaViagem();
        d.showTrip();
        TripScreenDriver::type(d.dtAdiantamento(), "02/03/2026");
        TripScreenDriver::type(d.edtValorAdiantamento(), "100");
        // 101 characters, beyond what the remark box accepts.
        const QString longa = QString(101, 'X');
        // The box stops at the column's length; lifted, it lets the database refuse the row.
        d.edtObserveViagem()->setMaxLength(32767);
        TripScreenDriver::type(d.edtObserveViagem(), longa);
        TripScreenDriver::click(d.btnSalvar());
        // Exactly one message, with the error caption, and no success.
        QCOMPARE(d.messages.records().size(), 1);
        QCOMPARE(d.messages.records().first().caption, QString("Erro"));
        QVERIFY(!d.messages.texts().contains(sucessoNova));
        // All three tables are empty: the rows written before the refused trip row are gone too.
        for (const char* table : { "viagem", "movimentaportaria", "adiantamento" })
            QCOMPARE(total(db, table), 0);
        QVERIFY(d.s->isVisible());
        // The screen stays open with everything typed, so it can be corrected and saved again, as
        // happens next.
        QCOMPARE(d.edtObserveViagem()->text(), longa);
        QCOMPARE(d.edtPlaca()->text(), R::placa);
        QVERIFY(d.search.calls.isEmpty());

        // Corrected, the same screen saves.
        d.messages.clear();
        TripScreenDriver::type(d.edtObserveViagem(), "CURTA");
        TripScreenDriver::click(d.btnSalvar());
        QCOMPARE(d.messages.texts(), QStringList({ sucessoNova }));
        QCOMPARE(total(db, "viagem"), 1);

        // Existing trip: the advance update (fourth statement) fails; the settlement
        // date and the trip row changed before it are undone.
        d.messages.clear();
        // Trip 7 is written directly, after trip 1 from the corrected save.
        d.store().insert(7, storedTrip(), trips::AdvanceAction::FullRow);
        d.abreViagem(7);
        TripScreenDriver::type(d.edtDataAcerto(), "20/03/2026");
        TripScreenDriver::type(d.edtRota(), "OUTRA");
        d.edtObservacaoAdiantamento()->setMaxLength(32767);
        // 201 characters, one past the 200 that the advance remark box stops at.
        TripScreenDriver::type(d.edtObservacaoAdiantamento(), QString(201, 'Y'));
        TripScreenDriver::click(d.btnSalvar());
        QCOMPARE(d.messages.records().size(), 1);
        QCOMPARE(d.messages.records().first().caption, QString("Erro"));
        QVERIFY(d.s->isVisible());
        // The route is back at storedTrip's value and the settlement date is still 10 March, so
        // the statements before the failing one were undone.
        QCOMPARE(value(db, "SELECT rota FROM viagem WHERE idviagem = 7").toString(), storedTrip().rota);
        QCOMPARE(data::toDate(value(db, "SELECT dataacerto FROM adiantamento WHERE idviagem = 7")), QDate(2026, 3, 10));
    }

    void deleteAsksFirst_data() { test::addEngineRows(); }
    // Deleting a trip asks first; on OK it removes the trip's rows from every related table and
    // leaves another trip's rows alone.
    void deleteAsksFirst()
    {
        QFETCH(int, engine);
        TripScreenDriver d { Engine(engine) };
        const auto& db = d.db();
        d.store().insert(3, storedTrip(), trips::AdvanceAction::FullRow);
        d.store().insert(4, storedTrip(), trips::AdvanceAction::FullRow);
        for (qint64 trip : { 3, 4 }) {
            // Trips 3 and 4 each get a fueling with its id and a transaction with the same id,
            // plus an expense, so every table has one row per trip.
            test::addFueling(db, trip, trip, 100, "S", trip);
            d.store().insertExpense(trip, { QDate(2026, 3, 2), R::pedagio, 1, 20, R::posto, true });
        }
        d.abreViagem(3);

        // Cancel first: nothing is deleted and the screen stays open.
        d.messages.answerNext(ui::Answer::Cancel);
        TripScreenDriver::click(d.cxButton3());
        QCOMPARE(
            d.messages.texts(), QStringList({ "Deseja realmente excluir a viagem e todos os seus lançamentos ?" }));
        QCOMPARE(d.messages.records().first().caption, QString("Atenção !"));
        // The delete question offers OK and Cancel.
        QCOMPARE(d.messages.records().first().buttons, ui::Buttons::OkCancel);
        QCOMPARE(test::countRows(db, "viagem", 3), 1);
        QVERIFY(d.s->isVisible());

        d.messages.clear();
        d.messages.answerNext(ui::Answer::Ok);
        TripScreenDriver::click(d.cxButton3());
        QCOMPARE(d.messages.texts(),
            QStringList({ "Deseja realmente excluir a viagem e todos os seus lançamentos ?",
                "Viagem Excluida com sucesso !" }));
        QCOMPARE(d.messages.records().last().caption, QString("Atenção !"));
        QCOMPARE(d.messages.records().last().icon, Icon::Information);
        // Each table holding trip rows: trip 3 has none left, and trip 4 still has one in each.
        for (const char* table :
            { "viagem", "movimentaportaria", "adiantamento", "abastecimento", "despesa", "transacoes" }) {
            QCOMPARE(test::countRows(db, table, 3), 0);
            QCOMPARE(test::countRows(db, table, 4), 1);
        }
        // The deleted signal reports trip 3 to the opener.
        QCOMPARE(d.search.calls, QStringList({ "3" }));
        QVERIFY(!d.s->isVisible());
    }

    void fuelingListAndRemoval_data() { test::addEngineRows(); }
    // The fueling grid lists a trip's fuelings, and Delete on a row removes that fueling and its
    // transaction after asking.
    void fuelingListAndRemoval()
    {
        QFETCH(int, engine);
        TripScreenDriver d { Engine(engine) };
        const auto& db = d.db();
        d.store().insert(5, storedTrip(), trips::AdvanceAction::FullRow);
        // Written out of id order. The test expects grid rows 1, 2, 3 by idabs, so row 1 is
        // fueling 2 with 300,50.
        test::addFueling(db, 2, 5, 300.5, "S", 11);
        test::addFueling(db, 1, 5, 120, "N", 12);
        test::addFueling(db, 3, 5, 80, "N", 13);
        d.abreViagem(5);
        QCOMPARE(d.DBGrid1()->model()->rowCount(), 3);
        // Column 6 shows the amount in Brazilian form, and column 7 the supplier as its code and
        // name.
        QCOMPARE(TripScreenDriver::shown(d.DBGrid1(), 1, 6), QString("300,50"));
        QCOMPARE(TripScreenDriver::shown(d.DBGrid1(), 1, 7), QString("3 - ") + R::posto);

        TripScreenDriver::clickRow(d.DBGrid1(), 1);
        d.messages.answerNext(ui::Answer::Cancel);
        // Delete on the clicked row asks first; Cancel keeps all three fuelings.
        TripScreenDriver::pressDelete(d.DBGrid1());
        QCOMPARE(d.messages.texts(), QStringList({ "Deseja realmente deleta o registro de Abastecimento ?" }));
        QCOMPARE(d.messages.records().first().caption, QString("Confimação !"));
        QCOMPARE(total(db, "abastecimento"), 3);

        d.messages.clear();
        TripScreenDriver::clickRow(d.DBGrid1(), 1);
        // No answer is queued this time and the deletion goes ahead, so the recorder's default
        // answer confirms.
        TripScreenDriver::pressDelete(d.DBGrid1());
        QCOMPARE(d.messages.texts(),
            QStringList(
                { "Deseja realmente deleta o registro de Abastecimento ?", "Abastecimento excluido com Sucesso !" }));
        // Only fueling 2 and its transaction 11 go; transactions 12 and 13 stay, and the grid
        // shows the 120 and 80 fuelings.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM abastecimento WHERE idabs = 2").toInt(), 0);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM transacoes WHERE idabs = 2").toInt(), 0);
        QCOMPARE(total(db, "transacoes"), 2);
        QCOMPARE(d.DBGrid1()->model()->rowCount(), 2);
        QCOMPARE(TripScreenDriver::shown(d.DBGrid1(), 0, 6), QString("120,00"));
        QCOMPARE(TripScreenDriver::shown(d.DBGrid1(), 1, 6), QString("80,00"));
    }

    // With both grids empty, Delete, a click and a double click ask nothing and raise nothing.
    void emptyListsIgnoreDeleteAndClicks()
    {
        TripScreenDriver d;
        d.novaViagem();
        QCOMPARE(d.DBGrid1()->model()->rowCount(), 0);
        TripScreenDriver::pressDelete(d.DBGrid1());
        TripScreenDriver::pressDelete(d.DBGrid2());
        QTest::mouseClick(d.DBGrid2()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseDClick(d.DBGrid1()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(d.messages.records().isEmpty());
    }

    // The add-fueling button refuses an unknown branch, and with a known branch and plate opens
    // the entry for a new fueling tied to this trip.
    void addingAFuelingNeedsAKnownBranchAndPlate()
    {
        TripScreenDriver d;
        d.novaViagem();
        fueling::Tf_Abastecimento* f = d.screens.f_Abastecimento();
        const test::FuelingControls fc { f };
        // Branch 9 is not in the registry.
        TripScreenDriver::type(d.edtFilial(), "9");
        TripScreenDriver::leave(d.edtFilial());
        TripScreenDriver::type(d.edtPlaca(), R::placa);
        TripScreenDriver::leave(d.edtPlaca());
        TripScreenDriver::click(d.cxButton1());
        // The refusal comes as a warning, and the entry stays hidden.
        QCOMPARE(d.messages.texts(), QStringList({ "Informe Filial e Placa validos !" }));
        QCOMPARE(d.messages.records().first().icon, Icon::Warning);
        QVERIFY(!f->isVisible());

        // Known branch and plate: the entry opens for a new fueling of this trip, and
        // what it saves lands in this trip's list.
        d.messages.clear();
        TripScreenDriver::type(d.edtFilial(), "1");
        TripScreenDriver::leave(d.edtFilial());
        TripScreenDriver::click(d.cxButton1());
        QVERIFY(d.messages.records().isEmpty());
        QVERIFY(f->isVisible());
        // Operation code 1 here, and 2 when an existing fueling is opened, with branch and plate
        // taken from the trip and locked.
        QCOMPARE(f->codoperacao(), 1);
        QCOMPARE(fc.cbFilial()->currentText(), R::filial1);
        QVERIFY(!fc.cbFilial()->isEnabled());
        QCOMPARE(fc.edtPlaca()->text(), R::placa);
        QVERIFY(!fc.edtPlaca()->isEnabled());
        QCOMPARE(fc.edtVeiculo()->text(), R::veiculo);
        QVERIFY(fc.ckPago()->isEnabled());
        QVERIFY(!fc.ckPago()->isChecked());
        QVERIFY(fc.edtQt()->text().isEmpty());

        TripScreenDriver::type(fc.data(), "04/03/2026");
        TripScreenDriver::type(fc.edtQt(), "40");
        TripScreenDriver::type(fc.edtValor(), "250,5");
        TripScreenDriver::pick(fc.cbFornecedor(), R::posto);
        TripScreenDriver::click(fc.cxButton1());
        QVERIFY(d.messages.texts().contains("Abastecimento cadastrado com Sucesso !"));
        // The saved fueling carries the trip's current number even though the trip itself has not
        // been saved yet.
        QCOMPARE(test::countRows(d.db(), "abastecimento", d.s->codviagem().toLongLong()), 1);
        QCOMPARE(d.DBGrid1()->model()->rowCount(), 1);
        QCOMPARE(TripScreenDriver::shown(d.DBGrid1(), 0, 6), QString("250,50"));
        f->close();
    }

    void fuelingEntryOverTheTripScreenIsUsable()
    {
        // The trip screen is modal; the entry it opens for a new fueling must not be
        // blocked by it, and the trip screen stays usable too.
        TripScreenDriver d;
        d.novaViagem();
        TripScreenDriver::type(d.edtFilial(), "1");
        TripScreenDriver::leave(d.edtFilial());
        TripScreenDriver::type(d.edtPlaca(), R::placa);
        TripScreenDriver::leave(d.edtPlaca());
        fueling::Tf_Abastecimento* f = d.screens.f_Abastecimento();
        // Installed before the entry opens, so any WindowBlocked event it gets is seen.
        BlockWatch watch(f);
        TripScreenDriver::click(d.cxButton1());
        // Lets pending window events, such as a block notice, arrive before the checks.
        QApplication::processEvents();
        QVERIFY(f->isVisible());
        QVERIFY(!watch.blocked);
        // The trip screen is still the active modal widget while the entry is shown.
        QCOMPARE(QApplication::activeModalWidget(), d.s);
        f->close();
    }

    // Maps pagoadiantamento to the paid box: S checked, N unchecked, and an empty value also
    // checked.
    void openingAFuelingFillsTheEntry_data()
    {
        QTest::addColumn<QString>("pago");
        QTest::addColumn<bool>("checked");
        QTest::newRow("S") << "S" << true;
        QTest::newRow("N") << "N" << false;
        QTest::newRow("empty") << "" << true;
    }
    // Double clicking a fueling row opens that fueling in the entry with its stored values.
    void openingAFuelingFillsTheEntry()
    {
        QFETCH(QString, pago);
        QFETCH(bool, checked);
        TripScreenDriver d;
        const auto& db = d.db();
        d.store().insert(2, storedTrip(), trips::AdvanceAction::FullRow);
        test::addFueling(db, 6, 2, 250.5, pago);
        // Quantity set to 0 in the row, which the entry shows as an empty box.
        db.exec("UPDATE abastecimento SET qtde = 0 WHERE idabs = 6");
        d.abreViagem(2);
        TripScreenDriver::doubleClickRow(d.DBGrid1(), 0);
        fueling::Tf_Abastecimento* f = d.screens.f_Abastecimento();
        const test::FuelingControls fc { f };
        QVERIFY(f->isVisible());
        QCOMPARE(f->codoperacao(), 2);
        QCOMPARE(f->numabastecimento(), QString("6"));
        QVERIFY(fc.edtQt()->text().isEmpty());
        QCOMPARE(fc.edtValor()->text(), QString("250,50"));
        // Odometer 1000 from addFueling is shown with a thousands dot.
        QCOMPARE(fc.kmAbs()->text(), QString("1.000"));
        QCOMPARE(fc.data()->text(), QString("02/03/2026"));
        QCOMPARE(fc.cbFornecedor()->currentText(), R::posto);
        QCOMPARE(fc.cbFunc()->currentText(), R::motorista);
        QCOMPARE(fc.cbFilial()->currentText(), R::filial1);
        QVERIFY(!fc.cbFilial()->isEnabled());
        QCOMPARE(fc.ckPago()->isChecked(), checked);
        f->close();
    }

    void expenseEditor_data() { test::addEngineRows(); }
    // Covers insert, asking about unknown names, update of the clicked expense, a failed check
    // during update, and delete with Cancel and with confirmation.
    void expenseEditor()
    {
        QFETCH(int, engine);
        TripScreenDriver d { Engine(engine) };
        const auto& db = d.db();
        d.novaViagem();
        // The unsaved trip's number, which the expenses added below belong to.
        const qint64 trip = d.s->codviagem().toLongLong();

        // Insert: a known item with an apostrophe and an active supplier; then an
        // unknown item and an unknown supplier, typed.
        TripScreenDriver::type(d.dataDespesa(), "02/03/2026");
        TripScreenDriver::pick(d.cbItem(), R::refeicao);
        TripScreenDriver::type(d.edtQtdeDespesas(), "2");
        TripScreenDriver::type(d.edtValorDespesas(), "1.045,50");
        TripScreenDriver::pick(d.cbFornecedor(), R::posto);
        // Checked here, and stored as S for the first expense.
        d.ckAdiantamentoDespesa()->setChecked(true);
        TripScreenDriver::click(d.cxButton2());
        TripScreenDriver::type(d.dataDespesa(), "03/03/2026");
        TripScreenDriver::type(d.cbItem(), "LAVAGEM D'AGUA");
        TripScreenDriver::type(d.edtQtdeDespesas(), "1");
        TripScreenDriver::type(d.edtValorDespesas(), "30");
        TripScreenDriver::type(d.cbFornecedor(), "FORNECEDOR D'OUTRO");
        // Each unknown name is asked about, in the row's order; the trip's own boxes are not.
        TripScreenDriver::type(d.cbPortariaSaida(), "PORTARIA INEXISTENTE");
        // Yes to the item question and No to the supplier: No stops the insert, so one row stays
        // and the caret goes to the supplier box.
        d.messages.answerNext(ui::Answer::Yes);
        d.messages.answerNext(ui::Answer::No);
        TripScreenDriver::click(d.cxButton2());
        const QStringList questions { test::lookupQuestion("LAVAGEM D'AGUA", "Item"),
            test::lookupQuestion("FORNECEDOR D'OUTRO", "Fornecedor") };
        QCOMPARE(d.messages.texts(), questions);
        QCOMPARE(d.DBGrid2()->model()->rowCount(), 1);
        TripScreenDriver::activate(d.s);
        QCOMPARE(d.focused(), QString("cbFornecedor"));
        d.messages.clear();
        // Nothing is queued this time; both questions are asked again and the expense goes in,
        // giving two rows.
        TripScreenDriver::click(d.cxButton2());
        QCOMPARE(d.messages.texts(), questions);
        d.messages.clear();
        QCOMPARE(d.DBGrid2()->model()->rowCount(), 2);
        QVERIFY(d.edtValorDespesas()->text().isEmpty());
        // After an insert the editor clears the value and unchecks the advance box.
        QVERIFY(!d.ckAdiantamentoDespesa()->isChecked());
        // The next expense starts at its date: typing goes straight into it.
        QCOMPARE(d.focused(), QString("dataDespesa"));
        // Digits typed without slashes go into whatever holds the caret; the date box receiving
        // them shows the caret is there.
        QTest::keyClicks(d.s->focusWidget(), "04032026");
        QCOMPARE(d.dataDespesa()->text(), QString("04/03/2026"));
        d.dataDespesa()->clear();
        auto rows = d.store().expenses(trip);
        QCOMPARE(rows[0].item, R::refeicao);
        QCOMPARE(rows[0].valor, 1045.5);
        QCOMPARE(rows[0].fantasia, R::posto);
        QCOMPARE(rows[0].pagoadiantamento, QString("S"));
        // The unknown item and supplier are stored as code 0 and shown as empty cells in columns 1
        // and 4.
        QCOMPARE(value(db, "SELECT coditem FROM despesa WHERE iddespesa = :id", rows[1].iddespesa).toInt(), 0);
        QCOMPARE(value(db, "SELECT codfornec FROM despesa WHERE iddespesa = :id", rows[1].iddespesa).toInt(), 0);
        QCOMPARE(TripScreenDriver::shown(d.DBGrid2(), 1, 1), QString());
        QCOMPARE(TripScreenDriver::shown(d.DBGrid2(), 1, 4), QString());

        // A click loads the expense; the update goes to the clicked one even after the
        // keyboard moved the current row.
        TripScreenDriver::clickRow(d.DBGrid2(), 0);
        QCOMPARE(d.edtValorDespesas()->text(), QString("1.045,50"));
        QCOMPARE(d.cbItem()->currentText(), R::refeicao);
        QCOMPARE(d.dataDespesa()->text(), QString("02/03/2026"));
        QVERIFY(d.ckAdiantamentoDespesa()->isChecked());
        // The keyboard moves the current row to 1, but the loaded expense stays row 0.
        QTest::keyClick(d.DBGrid2(), Qt::Key_Down);
        QCOMPARE(d.DBGrid2()->currentIndex().row(), 1);
        TripScreenDriver::type(d.edtValorDespesas(), "99,9");
        TripScreenDriver::click(d.cxButton2());
        rows = d.store().expenses(trip);
        // Still two rows: the update changed row 0 instead of adding one.
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].valor, 99.9);
        QCOMPARE(rows[1].valor, 30.0);

        // A failed check on a loaded expense keeps update mode.
        TripScreenDriver::clickRow(d.DBGrid2(), 0);
        TripScreenDriver::type(d.edtValorDespesas(), "");
        TripScreenDriver::click(d.cxButton2());
        // The empty value fails the check while the expense stays loaded, so the next save still
        // updates row 0 to 31,5.
        QCOMPARE(d.messages.texts(), QStringList({ "Valor Campo Obrigatorio !" }));
        TripScreenDriver::type(d.edtValorDespesas(), "31,5");
        TripScreenDriver::click(d.cxButton2());
        rows = d.store().expenses(trip);
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].valor, 31.5);
        QCOMPARE(rows[1].valor, 30.0);

        // Delete: asked first; Cancel keeps it.
        d.messages.clear();
        // Row 1 holds the 30 expense that is deleted below.
        TripScreenDriver::clickRow(d.DBGrid2(), 1);
        d.messages.answerNext(ui::Answer::Cancel);
        TripScreenDriver::pressDelete(d.DBGrid2());
        QCOMPARE(d.messages.texts(), QStringList({ "Deseja realmente deleta o registro de Despesa ?" }));
        QCOMPARE(d.messages.records().first().caption, QString("Confimação !"));
        QCOMPARE(d.store().expenses(trip).size(), size_t(2));
        d.messages.clear();
        // With nothing queued the delete goes ahead, leaving only the 31,5 expense.
        TripScreenDriver::pressDelete(d.DBGrid2());
        QCOMPARE(d.messages.texts(),
            QStringList({ "Deseja realmente deleta o registro de Despesa ?", "Despesa excluido com Sucesso !" }));
        rows = d.store().expenses(trip);
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].valor, 31.5);
        QCOMPARE(d.DBGrid2()->model()->rowCount(), 1);
    }

    // An expense loaded from trip 1 is not updated after trip 2 is opened; saving stores a new
    // expense for trip 2.
    void expenseInEditIsNeverAnotherTrips()
    {
        TripScreenDriver d;
        d.store().insert(1, storedTrip(), trips::AdvanceAction::FullRow);
        d.store().insert(2, storedTrip(), trips::AdvanceAction::FullRow);
        d.store().insertExpense(1, { QDate(2026, 3, 2), R::pedagio, 1, 20, {}, false });
        d.abreViagem(1);
        TripScreenDriver::clickRow(d.DBGrid2(), 0);
        QCOMPARE(d.edtValorDespesas()->text(), QString("20,00"));

        // Another trip opened with the editor still holding trip 1's expense: "Salvar"
        // stores a new expense of trip 2 and leaves trip 1's alone.
        d.abreViagem(2);
        TripScreenDriver::pick(d.cbItem(), R::pedagio); // the lists were refilled, so picked again
        TripScreenDriver::type(d.edtValorDespesas(), "75");
        TripScreenDriver::click(d.cxButton2());
        // No question or warning came up.
        QVERIFY(d.messages.records().isEmpty());
        // Trip 1's expense keeps 20, and trip 2 gets one new row with 75.
        QCOMPARE(d.store().expenses(1).at(0).valor, 20.0);
        QCOMPARE(d.store().expenses(2).size(), size_t(1));
        QCOMPARE(d.store().expenses(2).at(0).valor, 75.0);
    }

    // Each row fills one more expense field and expects the next check to fail: date, item,
    // quantity, value, then the value format and sign, and the date's validity last.
    void expenseChecksInOrder_data()
    {
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("nothing") << QStringList {} << "Data Campo Obrigatorio !"
                                 << "dataDespesa";
        QTest::newRow("date") << QStringList { "data" } << "Item Campo Obrigatorio !"
                              << "cbItem";
        QTest::newRow("date item") << QStringList { "data", "item" } << "Qtde Campo Obrigatorio !"
                                   << "edtQtdeDespesas";
        QTest::newRow("date item qtde") << QStringList { "data", "item", "qtde" } << "Valor Campo Obrigatorio !"
                                        << "edtValorDespesas";
        QTest::newRow("value not a number") << QStringList { "data", "item", "qtde", "valor=DEZ" }
                                            << "O campo Valor Total não contém um número válido !"
                                            << "edtValorDespesas";
        QTest::newRow("negative value") << QStringList { "data", "item", "qtde", "valor=-10" }
                                        << "O campo Valor Total não aceita valor negativo !"
                                        << "edtValorDespesas";
        // The date is typed as digits; 31 February is refused only after item, quantity and value
        // have passed.
        QTest::newRow("impossible date") << QStringList { "data=31022026", "item", "qtde", "valor=10" }
                                         << "O campo Data não contém uma data válida !"
                                         << "dataDespesa";
    }
    void expenseChecksInOrder()
    {
        QFETCH(QStringList, filled);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TripScreenDriver d;
        d.novaViagem();
        // A bare key fills a fixed value; a key with '=' fills its own text instead.
        if (filled.contains("data"))
            TripScreenDriver::type(d.dataDespesa(), "02/03/2026");
        for (const QString& f : filled)
            if (f.startsWith("data="))
                TripScreenDriver::type(d.dataDespesa(), f.section('=', 1));
        if (filled.contains("item"))
            TripScreenDriver::pick(d.cbItem(), R::pedagio);
        if (filled.contains("qtde"))
            TripScreenDriver::type(d.edtQtdeDespesas(), "1");
        for (const QString& f : filled)
            if (f.startsWith("valor="))
                TripScreenDriver::type(d.edtValorDespesas(), f.section('=', 1));
        TripScreenDriver::click(d.cxButton2());
        QCOMPARE(d.messages.texts(), QStringList({ message }));
        QCOMPARE(d.messages.records().first().icon, Icon::Warning);
        // No expense row is written.
        QCOMPARE(total(d.db(), "despesa"), 0);
        QCOMPARE(d.focused(), focus);
        // Activation after the warning leaves the caret on the failing field.
        TripScreenDriver::activate(d.s);
        QCOMPARE(d.focused(), focus);
    }

    // When a trip row already holds the screen's number, the trip is saved under the next number
    // and its expense moves with it.
    void expensesOfANewTripFollowItsNumber()
    {
        TripScreenDriver d;
        d.novaViagem();
        const QString numero = d.s->codviagem();
        TripScreenDriver::type(d.dataDespesa(), "02/03/2026");
        TripScreenDriver::pick(d.cbItem(), R::pedagio);
        TripScreenDriver::type(d.edtQtdeDespesas(), "1");
        TripScreenDriver::type(d.edtValorDespesas(), "10");
        TripScreenDriver::click(d.cxButton2());
        // Another workstation saves a trip under the same number meanwhile.
        d.db().exec("INSERT INTO viagem (idviagem, placa) VALUES (:id, 'OUTRA')", { { ":id", numero.toLongLong() } });
        d.showTrip();
        TripScreenDriver::click(d.btnSalvar());
        // The expected new number is one past the taken one: 1 taken gives 2.
        const QString novo = QString::number(numero.toLongLong() + 1);
        QCOMPARE(d.messages.texts().first(), sucessoNova);
        // The last message names the new number, and the saved signal reports it.
        QVERIFY(d.messages.texts().last().contains(novo));
        QCOMPARE(d.search.calls, QStringList({ novo }));
        // The expense added before saving now sits under the new number, together with the trip's
        // own plate.
        QCOMPARE(test::countRows(d.db(), "despesa", novo.toLongLong()), 1);
        QCOMPARE(
            value(d.db(), "SELECT placa FROM viagem WHERE idviagem = :id", novo.toLongLong()).toString(), R::placa);
    }

    // The number was taken by another workstation's trip, which has rows of its own
    // under it: only what this screen added moves to the number the trip gets.
    void renumberedTripTakesOnlyItsOwnRows_data() { test::addEngineRows(); }
    // The screen's fueling and expense go with the trip to numero + 1, while the other trip's
    // fueling, expense and transaction stay under numero.
    void renumberedTripTakesOnlyItsOwnRows()
    {
        QFETCH(int, engine);
        TripScreenDriver d { Engine(engine) };
        const auto& db = d.db();
        d.novaViagem();
        const qint64 numero = d.s->codviagem().toLongLong();
        d.showTrip();
        // A fueling through the entry, an expense through the editor.
        TripScreenDriver::click(d.cxButton1());
        fueling::Tf_Abastecimento* f = d.screens.f_Abastecimento();
        const test::FuelingControls fc { f };
        TripScreenDriver::type(fc.edtValor(), "250,5");
        TripScreenDriver::pick(fc.cbFornecedor(), R::posto);
        TripScreenDriver::click(fc.cxButton1());
        TripScreenDriver::type(d.dataDespesa(), "02/03/2026");
        TripScreenDriver::pick(d.cbItem(), R::pedagio);
        TripScreenDriver::type(d.edtQtdeDespesas(), "1");
        TripScreenDriver::type(d.edtValorDespesas(), "10");
        TripScreenDriver::click(d.cxButton2());
        QCOMPARE(d.DBGrid1()->model()->rowCount(), 1);
        QCOMPARE(d.DBGrid2()->model()->rowCount(), 1);
        // Another workstation saves its trip under the same number, with its own rows.
        db.exec("INSERT INTO viagem (idviagem, placa) VALUES (:id, 'OUTRA')", { { ":id", numero } });
        // Fueling 50 with transaction 50, and an expense of 7, stand for the other trip's own
        // rows.
        test::addFueling(db, 50, numero, 99, "N", 50);
        d.store().insertExpense(numero, { QDate(2026, 3, 3), R::refeicao, 1, 7, {}, false });

        TripScreenDriver::click(d.btnSalvar());
        // The number the trip got is read from the saved signal.
        const qint64 novo = d.search.calls.value(0).toLongLong();
        QCOMPARE(novo, numero + 1);
        const auto fuelings = d.store().fuelings(novo);
        QCOMPARE(fuelings.size(), size_t(1));
        QCOMPARE(fuelings[0].valortotal, 250.5);
        QCOMPARE(d.store().expenses(novo).size(), size_t(1));
        QCOMPARE(d.store().expenses(novo).at(0).valor, 10.0);
        // The other trip's fueling 50, expense 7 and transaction stay under the old number.
        QCOMPARE(d.store().fuelings(numero).size(), size_t(1));
        QCOMPARE(d.store().fuelings(numero).at(0).idabs, 50);
        QCOMPARE(d.store().expenses(numero).size(), size_t(1));
        QCOMPARE(d.store().expenses(numero).at(0).valor, 7.0);
        QCOMPARE(test::countRows(db, "transacoes", numero), 1);
    }

    // Each row stores one figure and checks how its box shows it on reopening; saving the trip
    // again unchanged must keep every figure.
    void reopenedTripShowsBrazilianNumbers_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<double>("vlfrete");
        QTest::addColumn<double>("kmSaida");
        QTest::addColumn<double>("kmEntrada");
        QTest::addColumn<QString>("shown");
        QTest::newRow("freight") << "edtValorFrete" << 12500.0 << 1000.0 << 0.0 << "12.500,00";
        QTest::newRow("freight, millions") << "edtValorFrete" << 1234567.5 << 1000.0 << 0.0 << "1.234.567,50";
        // Whole km show no decimals, while 72457.4 shows one decimal digit.
        QTest::newRow("exit km") << "edtKmSaida" << 900.0 << 72457.0 << 0.0 << "72.457";
        QTest::newRow("exit km with a fraction") << "edtKmSaida" << 900.0 << 72457.4 << 0.0 << "72.457,4";
        // Entry km 0 shows as an empty box, and saving it back still stores 0.
        QTest::newRow("entry km missing") << "edtKmEntrada" << 900.0 << 1000.0 << 0.0 << "";
        QTest::newRow("entry km") << "edtKmEntrada" << 900.0 << 1000.0 << 73120.0 << "73.120";
        // The advance of 500 comes from storedTrip.
        QTest::newRow("advance") << "edtValorAdiantamento" << 900.0 << 1000.0 << 0.0 << "500,00";
    }
    void reopenedTripShowsBrazilianNumbers()
    {
        QFETCH(QString, box);
        QFETCH(double, vlfrete);
        QFETCH(double, kmSaida);
        QFETCH(double, kmEntrada);
        QFETCH(QString, shown);
        TripScreenDriver d;
        const auto& db = d.db();
        trips::TripValues v = storedTrip();
        v.vlfrete = vlfrete;
        v.kmSaida = kmSaida;
        v.kmEntrada = kmEntrada;
        d.store().insert(4, v, trips::AdvanceAction::FullRow);
        d.abreViagem(4);
        // Every box named in the rows is a NumberEdit, found by its object name.
        auto* edit = d.s->findChild<ui::NumberEdit*>(box);
        QVERIFY2(edit, qPrintable(box));
        QCOMPARE(edit->text(), shown);

        // Saved again untouched, the trip keeps every figure it had.
        TripScreenDriver::click(d.btnSalvar());
        QCOMPARE(d.messages.texts(), QStringList({ "Viagem Alterada com Sucesso !" }));
        QCOMPARE(data::toNumber(value(db, "SELECT vlfrete FROM viagem WHERE idviagem = 4")), vlfrete);
        QCOMPARE(data::toNumber(value(db, "SELECT kmsaida FROM movimentaportaria WHERE idviagem = 4")), kmSaida);
        QCOMPARE(data::toNumber(value(db, "SELECT kmentrada FROM movimentaportaria WHERE idviagem = 4")), kmEntrada);
        QCOMPARE(data::toNumber(value(db, "SELECT valoradiantamento FROM adiantamento WHERE idviagem = 4")), 500.0);
    }

    // Each row gives a box and what to type; marked says whether pressing Return flags the box as
    // unreadable.
    void unreadableBoxIsMarkedOnLeaving_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("marked");
        QTest::newRow("impossible date") << "dataSaida"
                                         << "31/02/2026" << true;
        QTest::newRow("real date") << "dataSaida"
                                   << "28/02/2026" << false;
        QTest::newRow("impossible settlement date") << "edtDataAcerto"
                                                    << "30/02/2026" << true;
        // A leading sign is flagged on the freight box, while a plain grouped amount is not.
        QTest::newRow("signed freight") << "edtValorFrete"
                                        << "-10" << true;
        QTest::newRow("freight") << "edtValorFrete"
                                 << "1.500,00" << false;
        QTest::newRow("exit km in words") << "edtKmSaida"
                                          << "DOZE" << true;
        QTest::newRow("expense value signed") << "edtValorDespesas"
                                              << "-5" << true;
        // The quantity accepts a decimal comma.
        QTest::newRow("expense quantity") << "edtQtdeDespesas"
                                          << "2,5" << false;
    }
    void unreadableBoxIsMarkedOnLeaving()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, marked);
        TripScreenDriver d;
        d.novaViagem();
        QWidget* w = d.s->findChild<QWidget*>(box);
        QVERIFY2(w, qPrintable(box));
        QLineEdit* edit = nullptr;
        // Dates are typed through their DateEdit and pressed through its line edit; other boxes
        // are line edits themselves.
        if (auto* date = qobject_cast<ui::DateEdit*>(w)) {
            TripScreenDriver::type(date, typed);
            edit = date->lineEdit();
        } else {
            edit = qobject_cast<QLineEdit*>(w);
            TripScreenDriver::type(edit, typed);
        }
        // No mark before Return, so the mark comes from leaving the box, not from typing.
        QVERIFY(!ui::hasInvalidMark(w));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(ui::hasInvalidMark(w), marked);
    }

    // Length each box stops at, per row.
    void textsStopAtTheirColumnLength_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("length");
        QTest::newRow("plate") << "edtPlaca" << 10;
        QTest::newRow("route") << "edtRota" << 100;
        QTest::newRow("remarks") << "edtObserveViagem" << 100;
        QTest::newRow("advance remarks") << "edtObservacaoAdiantamento" << 200;
        QTest::newRow("driver") << "cbMotorista" << 100;
        QTest::newRow("situation") << "cbSituacao" << 20;
        QTest::newRow("exit gatehouse") << "cbPortariaSaida" << 100;
        QTest::newRow("expense item") << "cbItem" << 100;
        QTest::newRow("expense supplier") << "cbFornecedor" << 100;
    }
    void textsStopAtTheirColumnLength()
    {
        QFETCH(QString, box);
        QFETCH(int, length);
        TripScreenDriver d;
        d.novaViagem();
        QWidget* w = d.s->findChild<QWidget*>(box);
        QVERIFY2(w, qPrintable(box));
        auto* combo = qobject_cast<ui::UpperComboBox*>(w);
        QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(w);
        QVERIFY(edit);
        edit->clear();
        // Types five characters more than the limit; only length characters stay.
        QTest::keyClicks(edit, QString(length + 5, 'A'));
        QCOMPARE(edit->text(), QString(length, 'A'));
    }

    void escapeAsksOnlyAboutChanges_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("typed"); // into the route; "" types nothing
        // -1 means no question is expected.
        QTest::addColumn<int>("answer"); // -1: no question expected
        QTest::addColumn<bool>("closes");
        QTest::newRow("new, untouched") << false << "" << -1 << true;
        QTest::newRow("stored, untouched") << true << "" << -1 << true;
        QTest::newRow("new, typed, Nao") << false << "ROTA NOVA" << int(ui::Answer::No) << false;
        QTest::newRow("stored, typed, Nao") << true << "ROTA NOVA" << int(ui::Answer::No) << false;
        QTest::newRow("stored, typed, Sim") << true << "ROTA NOVA" << int(ui::Answer::Yes) << true;
    }
    // Escape closes at once when nothing changed; after a change it asks, and No keeps the screen
    // open with the typed route.
    void escapeAsksOnlyAboutChanges()
    {
        QFETCH(bool, stored);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        TripScreenDriver d;
        // Trip 3 is stored in every row, so the final check has a route to compare.
        d.store().insert(3, storedTrip(), trips::AdvanceAction::FullRow);
        if (stored)
            d.abreViagem(3);
        else
            d.novaViagem();
        // The route expected after a refused close: the typed text, or what the box showed when
        // nothing was typed.
        const QString route = typed.isEmpty() ? d.edtRota()->text() : typed;
        if (!typed.isEmpty())
            TripScreenDriver::type(d.edtRota(), typed);
        if (answer >= 0)
            d.messages.answerNext(ui::Answer(answer));
        d.edtRota()->setFocus();
        QTest::keyClick(d.edtRota(), Qt::Key_Escape);
        // Untouched screens close without asking; a changed one asks the unsaved-changes question
        // with No as the default.
        QCOMPARE(d.messages.texts(), answer >= 0 ? QStringList({ ui::UnsavedChanges::question() }) : QStringList());
        if (answer >= 0)
            QCOMPARE(d.messages.records().first().buttons, ui::Buttons::YesNoDefaultNo);
        QCOMPARE(d.s->isVisible(), !closes);
        if (!closes)
            QCOMPARE(d.edtRota()->text(), route);
        // In every row, Escape writes nothing: trip 3 keeps its stored route, even after Yes.
        QCOMPARE(value(d.db(), "SELECT rota FROM viagem WHERE idviagem = 3").toString(), storedTrip().rota);
    }

    // After a successful save the screen holds no changes, so showing it again and pressing Escape
    // closes it without a question.
    void savedTripLeavesWithoutQuestion()
    {
        TripScreenDriver d;
        d.store().insert(3, storedTrip(), trips::AdvanceAction::FullRow);
        d.abreViagem(3);
        TripScreenDriver::type(d.edtRota(), "ROTA NOVA");
        TripScreenDriver::click(d.btnSalvar());
        QCOMPARE(d.messages.texts(), QStringList({ "Viagem Alterada com Sucesso !" }));
        QVERIFY(!d.s->isVisible());
        // Shown again as it was left, it holds nothing unsaved.
        d.messages.clear();
        // Shown again without opening any trip.
        ui::Modality::showModal(d.s);
        QTest::keyClick(d.edtRota(), Qt::Key_Escape);
        QVERIFY(d.messages.texts().isEmpty());
        QVERIFY(!d.s->isVisible());
    }

    void openersPutTheCaretInTheBranch_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("closedBefore");
        QTest::newRow("new trip, screen closed before") << false << true;
        QTest::newRow("stored trip, screen closed before") << true << true;
        QTest::newRow("new trip, screen still shown") << false << false;
        QTest::newRow("stored trip, screen still shown") << true << false;
    }
    // Whether the screen was closed or still shown, both openers move the caret from the route
    // back to the branch.
    void openersPutTheCaretInTheBranch()
    {
        QFETCH(bool, stored);
        QFETCH(bool, closedBefore);
        TripScreenDriver d;
        d.store().insert(3, storedTrip(), trips::AdvanceAction::FullRow);
        // The caret is moved to the route so the opener has something to move.
        d.abreViagem(3);
        d.edtRota()->setFocus();
        QCOMPARE(d.focused(), QString("edtRota"));
        // closedBefore closes the screen first; in the other rows the screen is reopened while
        // still shown.
        if (closedBefore)
            d.s->close();
        if (stored)
            d.abreViagem(3);
        else
            d.novaViagem();
        QCOMPARE(d.focused(), QString("edtFilial"));
    }

    // Expired papers and open corrective orders show beside the plate: no box, no stop.
    void vehicleWarningBesideThePlate_data()
    {
        QTest::addColumn<QString>("setup"); // type:days of documents, C/P open orders
        QTest::addColumn<QString>("warning");
        // Two days ago, the expiry date the expired rows use.
        const QDate past = QDate::currentDate().addDays(-2);
        QTest::newRow("nothing") << ""
                                 << "";
        QTest::newRow("expired crlv") << "1:-2"
                                      << QString("Atenção: CRLV vencido em %1").arg(past.toString("dd/MM/yyyy"));
        // Insurance with one copy expired 400 days ago and another valid for 200 more days gives
        // no warning.
        QTest::newRow("renewed insurance") << "3:-400 3:200"
                                           << "";
        // An expired type 2 document gives no warning.
        QTest::newRow("ipva is not asked about") << "2:-2"
                                                 << "";
        // An open corrective order and an expired type 4 document share one line joined by a
        // middle dot; the open preventive order adds nothing. The order's id, 2, is its position
        // in the setup.
        QTest::newRow("open corrective and rntrc")
            << "4:-2 C P"
            << QString("Atenção: RNTRC-ANTT vencido em %1 · OS corretiva 2 aberta").arg(past.toString("dd/MM/yyyy"));
    }
    void vehicleWarningBesideThePlate()
    {
        QFETCH(QString, setup);
        QFETCH(QString, warning);
        TripScreenDriver d;
        const test::Fixture f(d.db());
        f.vehicle(500).name("AVISADO").plate("WRN0001");
        // n numbers each part from 1 and becomes the row's id in either table.
        int n = 0;
        for (const QString& part : setup.split(' ', Qt::SkipEmptyParts)) {
            ++n;
            if (part == "C" || part == "P")
                test::FixtureRow(d.db(), "manutencao", "idmanutencao", n)
                    .set("codveiculo", 500)
                    .set("tipo", QString(part == "C" ? "CORRETIVA" : "PREVENTIVA"))
                    .set("situacao", QString("ABERTA"))
                    .set("dataentrada", QDate::currentDate());
            else
                test::FixtureRow(d.db(), "documentoveiculo", "iddocumento", n)
                    .set("codveiculo", 500)
                    .set("codtipodocumento", part.section(':', 0, 0).toLongLong())
                    .set("datavencimento", QDate::currentDate().addDays(part.section(':', 1).toInt()));
        }
        d.novaViagem();
        d.showTrip();
        auto* label = d.s->findChild<QLabel*>("lblAvisoVeiculo");
        QVERIFY(label);
        // Typed in lower case; the rows that expect a warning show it still matches WRN0001.
        TripScreenDriver::type(d.edtPlaca(), "wrn0001");
        TripScreenDriver::leave(d.edtPlaca());
        QCOMPARE(label->isVisibleTo(d.s), !warning.isEmpty());
        QCOMPARE(label->text(), warning);
        // No message box: the warning is only the label.
        QCOMPARE(d.messages.texts(), QStringList());
        // Another plate clears it.
        TripScreenDriver::type(d.edtPlaca(), "XYZ9999");
        TripScreenDriver::leave(d.edtPlaca());
        QVERIFY(!label->isVisibleTo(d.s));
    }

    // Return on the current fueling row opens it in the entry.
    void enterOnAFuelingRowOpensIt()
    {
        TripScreenDriver d;
        const auto& db = d.db();
        d.store().insert(2, storedTrip(), trips::AdvanceAction::FullRow);
        test::addFueling(db, 6, 2, 250.5, "S");
        test::addFueling(db, 7, 2, 80, "N");
        d.abreViagem(2);
        TripScreenDriver::clickRow(d.DBGrid1(), 0);
        // Down moves to fueling 7, so Return opens 7 and not the clicked 6.
        QTest::keyClick(d.DBGrid1(), Qt::Key_Down);
        QTest::keyClick(d.DBGrid1(), Qt::Key_Return);
        fueling::Tf_Abastecimento* f = d.screens.f_Abastecimento();
        QVERIFY(f->isVisible());
        QCOMPARE(f->codoperacao(), 2);
        QCOMPARE(f->numabastecimento(), QString("7"));
        f->close();
    }

    // Return on the current expense row loads that expense into the editor.
    void enterOnAnExpenseRowLoadsIt()
    {
        TripScreenDriver d;
        d.store().insert(2, storedTrip(), trips::AdvanceAction::FullRow);
        d.store().insertExpense(2, { QDate(2026, 3, 2), R::pedagio, 1, 20, {}, false });
        d.store().insertExpense(2, { QDate(2026, 3, 3), R::refeicao, 2, 35.5, {}, true });
        d.abreViagem(2);
        TripScreenDriver::clickRow(d.DBGrid2(), 0);
        QTest::keyClick(d.DBGrid2(), Qt::Key_Down);
        // Return loads the second expense into the editor without raising any message.
        QTest::keyClick(d.DBGrid2(), Qt::Key_Return);
        QCOMPARE(d.cbItem()->currentText(), R::refeicao);
        QCOMPARE(d.edtValorDespesas()->text(), QString("35,50"));
        QVERIFY(d.messages.records().isEmpty());
    }

    // With focus on the delete button, Return and Enter do nothing; Space presses it and the
    // question comes first.
    void enterNeverDeletesTheTrip()
    {
        TripScreenDriver d;
        d.store().insert(3, storedTrip(), trips::AdvanceAction::FullRow);
        d.abreViagem(3);
        d.cxButton3()->setFocus();
        // Neither key asks or deletes, and the screen stays open.
        QTest::keyClick(d.cxButton3(), Qt::Key_Return);
        QTest::keyClick(d.cxButton3(), Qt::Key_Enter);
        QVERIFY(d.messages.records().isEmpty());
        QCOMPARE(test::countRows(d.db(), "viagem", 3), 1);
        QVERIFY(d.s->isVisible());
        // Space still presses it, and the deletion is asked first.
        d.messages.answerNext(ui::Answer::Cancel);
        QTest::keyClick(d.cxButton3(), Qt::Key_Space);
        QCOMPARE(
            d.messages.texts(), QStringList({ "Deseja realmente excluir a viagem e todos os seus lançamentos ?" }));
        QCOMPARE(test::countRows(d.db(), "viagem", 3), 1);
    }
};

// Builds a main that creates the application and runs every slot of TestCadastroViagem in order.
QTEST_MAIN(TestCadastroViagem)
#include "tst_cadastroviagem.moc"
