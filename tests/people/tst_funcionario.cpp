/*
 * Drives the employee search and the employee screen together, opened as the menu opens them, and
 * checks the messages, the boxes and the funcionario and habilitacao rows that each action leaves.
 * The search lists employees found by name, CPF or registration number, along with the licences of
 * the current employee. A double-click on an employee opens the employee screen in operacao 1, a
 * double-click on a licence opens it in operacao 2, cxButton1 opens it in operacao 3, and
 * cxButton2 opens it in mode 0 for a new employee. Each test builds its own Harness and so its own
 * database, with branch 1 already stored. Saves in modes 1 to 3 ask first, and the tests expect No
 * or Cancel to store nothing.
 */
#include "PeopleControls.h"
#include "PeopleDriving.h"
#include "PeopleFixture.h"
#include "app/Principal.h"
#include "app/Screens.h"
#include "data/SqlValues.h"
#include "people/EditaFuncionario.h"
#include "people/Funcionario.h"
#include "people/LicenceExpiry.h"
#include "support/TestDatabase.h"
#include "ui/DateEdit.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/Zebra.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QTest>

using namespace tramonel;
using data::Engine;
using test::retype;
using ui::Answer;
using ui::Messages;

namespace {

// Columns of the two grids.
constexpr int colNome = 2;
// Both grids show their key text in column 2; the two names keep the tests readable.
constexpr int colHabilitacao = 2;

// The warnings in the order a save checks the required boxes; requiredFieldsInOrder walks them
// index for index alongside its own list of boxes.
const QStringList required { "Campo Filial Obrigatorio !", "Campo Nome Obrigatorio !",
    "Campo Habilitacao Obrigatorio !", "Campo Categoria Obrigatorio !",
    "Campo Orgão Emissor da Habilitação Obrigatorio !" };

// A whole application on its own database; the employee search open as the menu opens it.
struct Harness {
    // Branch 1 is stored before the menu is triggered, so new employees can name filial 1 and
    // edits show "MATRIZ". screens is built from t.db() and both screen references come from
    // screens, so the declaration order must stay as it is.
    explicit Harness(Engine engine = Engine::Sqlite)
        : t(engine)
        , screens(t.db())
        , busca(*screens.f_EditaFuncionario())
        , cadastro(*screens.f_Funcionario())
    {
        ui::Modality::setNonBlocking(true);
        s.screen_ = &busca;
        c.screen_ = &cadastro;
        test::Fixture(db()).branch(1).name("MATRIZ");
        screens.f_Principal()->entry("Funcionario1")->trigger();
    }
    ~Harness()
    {
        // The employee screen is closed before the search it was opened from.
        cadastro.close();
        busca.close();
    }

    const data::Database& db() { return t.db(); }
    // Returns the whole row, so a test can check it is unchanged after a refused or unrelated
    // save.
    QVariantMap employee(qint64 matricula)
    {
        return test::storedRow(db(), "SELECT * FROM funcionario WHERE matricula = :m", { { ":m", matricula } });
    }
    QVariantMap licence(qint64 id)
    {
        return test::storedRow(db(), "SELECT * FROM habilitacao WHERE codhabilitacao = :id", { { ":id", id } });
    }
    // Typing alone fills the employee grid, with no button pressed; theMenuOpensTheSearchEmpty
    // relies on this.
    void searchName(const QString& name) { retype(s.edtFuncionario(), name); }
    // Saves go through cxButton1 of the employee screen, not through the search.
    void save() { QTest::mouseClick(c.cxButton1(), Qt::LeftButton); }

    // Fills every box of a new employee with its first licence.
    void fillNew(const QString& nome = "ANA D'ÁVILA")
    {
        // Lower-case entries are expected stored upper-cased, e.g. "motorista" as "MOTORISTA"; the
        // e-mail keeps its case.
        retype(c.edtFilial(), "1");
        retype(c.edtNome(), nome);
        retype(c.edtFuncao(), "motorista");
        retype(c.edtCPF(), "123.456.789-00");
        retype(c.edtRG(), "12.345");
        retype(c.edtOE(), "ssp");
        // Dates are set directly on the date boxes rather than typed.
        c.dataNasc()->setDate(QDate(1985, 4, 2));
        retype(c.edtEndereco(), "rua da paz");
        retype(c.edtNumero(), "12");
        retype(c.edtBairro(), "centro");
        retype(c.edtMunicipio(), "campinas");
        retype(c.edtUF(), "sp");
        // A three-digit DDD, expected stored together with the phone as "019-3333-4444".
        retype(c.edtDDD(), "019");
        retype(c.edtFone(), "3333-4444");
        retype(c.edtEmail(), "Ana.Avila@Exemplo.com");
        // Decimal comma, expected stored as 10.5.
        retype(c.edtComsissao(), "10,5");
        retype(c.edtHabilitacao(), "04512345678");
        retype(c.edtCategoria(), "e");
        c.dateVencimento()->setDate(QDate(2030, 1, 31));
        retype(c.edtOECart(), "dtsp");
    }

    test::TestDatabase t;
    Messages::Recorder messages;
    app::Screens screens;
    people::Tf_EditaFuncionario& busca;
    people::Tf_Funcionario& cadastro;
    test::EmployeeSearchControls s;
    test::EmployeeControls c;
};

// An employee with one licence, stored as another screen left it.
void storedEmployee(Harness& h, qint64 matricula, const QString& nome, const QString& fone = "11-33334444")
{
    // The CPF is built from the number, so employee 7 gets "CPF7", which the CPF and registration
    // searches rely on. The commission 7.5 shows in the box as "7,50".
    test::Fixture(h.db())
        .employee(matricula)
        .name(nome)
        .branch(1)
        .commission(7.5)
        .set("fone", fone)
        .set("cpf", QString("CPF%1").arg(matricula));
}

} // namespace

class TestFuncionario : public QObject {
    Q_OBJECT
private slots:
    void theMenuOpensTheSearchEmpty()
    {
        Harness h;
        // A search that finds one row, so the test can see the menu clear it.
        storedEmployee(h, 1, "ANA");
        h.searchName("A");
        QCOMPARE(h.s.cxGrid1DBTableView1()->model()->rowCount(), 1);
        // Triggering the menu again while the search is open must empty the name box and both
        // grids.
        h.screens.f_Principal()->entry("Funcionario1")->trigger();
        QVERIFY(h.busca.isVisible());
        QCOMPARE(h.s.edtFuncionario()->text(), QString());
        QCOMPARE(h.s.cxGrid1DBTableView1()->model()->rowCount(), 0);
        QCOMPARE(h.s.cxGridDBTableView1()->model()->rowCount(), 0);
    }

    // Each save stops at the first empty required box, in the screen's order, and keeps
    // what was typed.
    void requiredFieldsInOrder()
    {
        Harness h;
        // cxButton2 opens the employee screen for a new employee with every box empty.
        QTest::mouseClick(h.s.cxButton2(), Qt::LeftButton);
        QVERIFY(h.cadastro.isVisible());
        QLineEdit* const boxes[]
            = { h.c.edtFilial(), h.c.edtNome(), h.c.edtHabilitacao(), h.c.edtCategoria(), h.c.edtOECart() };
        const QString typed[] = { "1", "ANA", "123", "B", "DETRAN" };
        // Trace: the first save warns about the filial, then "1" is typed; the next save warns
        // about the name; and so on for all five. Each round checks that the boxes typed earlier
        // still hold their text, and nothing is stored until all five are filled.
        for (int i = 0; i < 5; ++i) {
            h.messages.clear();
            h.save();
            QCOMPARE(h.messages.texts(), QStringList { required[i] });
            QCOMPARE(h.messages.records().first().caption, QString("Atenção !"));
            QCOMPARE(h.messages.records().first().icon, ui::Icon::Warning);
            for (int j = 0; j < i; ++j)
                QCOMPARE(boxes[j]->text(), typed[j]);
            retype(boxes[i], typed[i]);
        }
        QCOMPARE(test::countOf(h.db(), "funcionario"), 0);
        h.messages.clear();
        h.save();
        // The boxes outside these five may stay empty.
        QCOMPARE(h.messages.texts(), QStringList { "Funcionario cadastrado com sucesso !" });
        QCOMPARE(test::countOf(h.db(), "funcionario"), 1);
    }

    void newEmployeeWithFirstLicence_data() { test::addEngineRows(); }
    void newEmployeeWithFirstLicence()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        // Stored numbers 4 and 9 fix what the new rows must take: employee 5 and licence 10, one
        // past each.
        storedEmployee(h, 4, "JA EXISTE");
        test::licence(h.db(), 9, 4, QDate(2028, 1, 1));
        QTest::mouseClick(h.s.cxButton2(), Qt::LeftButton);
        QCOMPARE(h.cadastro.operacao(), 0);
        h.fillNew();
        h.save();

        // Exactly one message: the success note with caption "Atenção" and an information icon.
        QCOMPARE(h.messages.records().size(), 1);
        QCOMPARE(h.messages.records().first().caption, QString("Atenção"));
        QCOMPARE(h.messages.records().first().text, QString("Funcionario cadastrado com sucesso !"));
        QCOMPARE(h.messages.records().first().icon, ui::Icon::Information);
        const QVariantMap e = h.employee(5);
        QCOMPARE(e.value("nome").toString(), QString("ANA D'ÁVILA"));
        QCOMPARE(e.value("funcao").toString(), QString("MOTORISTA"));
        QCOMPARE(data::toNumber(e.value("codfilial")), 1.0);
        QCOMPARE(data::toDate(e.value("dtnascimento")), QDate(1985, 4, 2));
        QCOMPARE(data::toNumber(e.value("numero")), 12.0);
        QCOMPARE(e.value("fone").toString(), QString("019-3333-4444"));
        QCOMPARE(e.value("email").toString(), QString("Ana.Avila@Exemplo.com"));
        QCOMPARE(data::toNumber(e.value("comisao")), 10.5);
        const QVariantMap l = h.licence(10);
        QCOMPARE(data::toNumber(l.value("codfuncionario")), 5.0);
        QCOMPARE(l.value("habilitacao").toString(), QString("04512345678"));
        QCOMPARE(l.value("categoria").toString(), QString("E"));
        QCOMPARE(l.value("oe").toString(), QString("DTSP"));
        QCOMPARE(data::toDate(l.value("datavencimento")), QDate(2030, 1, 31));
        // Ready for the next employee, nothing of this one carried over.
        QVERIFY(h.cadastro.isVisible());
        QCOMPARE(h.cadastro.operacao(), 0);
        QCOMPARE(h.c.edtNome()->text(), QString());
        QCOMPARE(h.c.edtComsissao()->text(), QString());
    }

    // "Novo" after an employee was shown starts empty: no commission, licence or date of his.
    void newAfterAnEmployeeStartsEmpty()
    {
        Harness h;
        storedEmployee(h, 1, "ANA");
        test::licence(h.db(), 3, 1, QDate(2029, 1, 1), "111");
        h.searchName("AN");
        test::doubleClickRow(h.s.cxGrid1DBTableView1(), 0, colNome);
        // The loaded commission 7.5 is shown with a comma and two decimals.
        QCOMPARE(h.c.edtComsissao()->text(), QString("7,50"));
        // Closed and then reopened through cxButton2, so the same screen object must clear
        // everything the previous employee left in it.
        h.cadastro.close();
        QTest::mouseClick(h.s.cxButton2(), Qt::LeftButton);
        QCOMPARE(h.cadastro.operacao(), 0);
        for (const ui::DateEdit* date : h.cadastro.findChildren<ui::DateEdit*>())
            QVERIFY2(date->isEmpty(), qPrintable(date->objectName()));
        // Line edits inside a DateEdit are skipped; those were checked through isEmpty above.
        for (const QLineEdit* box : h.cadastro.findChildren<QLineEdit*>())
            if (!qobject_cast<ui::DateEdit*>(box->parentWidget()))
                QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName() + ": " + box->text()));
    }

    void aRefusedLicenceLeavesNoEmployeeAndKeepsTheScreen_data() { test::addEngineRows(); }
    void aRefusedLicenceLeavesNoEmployeeAndKeepsTheScreen()
    {
        QFETCH(int, engine);
        Harness h { Engine(engine) };
        // From here on the licence cannot be stored. The test then requires that no employee row
        // remains either, that one critical message is shown, and that the typed boxes are kept.
        test::refuseLicences(h.db());
        QTest::mouseClick(h.s.cxButton2(), Qt::LeftButton);
        h.fillNew();
        h.save();
        QCOMPARE(test::countOf(h.db(), "funcionario"), 0);
        QCOMPARE(test::countOf(h.db(), "habilitacao"), 0);
        QCOMPARE(h.messages.records().size(), 1);
        QCOMPARE(h.messages.records().first().icon, ui::Icon::Critical);
        QVERIFY(!h.messages.texts().first().contains("sucesso"));
        QCOMPARE(h.c.edtNome()->text(), QString("ANA D'ÁVILA"));
        QCOMPARE(h.c.edtHabilitacao()->text(), QString("04512345678"));
        QVERIFY(h.cadastro.isVisible());
    }

    void commission_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("warning");
        // An empty commission stores 0, not NULL.
        QTest::newRow("empty") << "" << 0.0 << "";
        QTest::newRow("decimal comma") << "10,5" << 10.5 << "";
        // Here both a comma and a point act as decimal marks, unlike the branch house number,
        // where a point groups thousands.
        QTest::newRow("decimal point") << "7.25" << 7.25 << "";
        // The stored value -1 is never read, because a warning row returns before the comparison.
        QTest::newRow("no number") << "DEZ" << -1.0 << "O campo Comissão não contém um número válido !";
    }
    void commission()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, warning);
        Harness h;
        QTest::mouseClick(h.s.cxButton2(), Qt::LeftButton);
        h.fillNew();
        retype(h.c.edtComsissao(), typed);
        h.save();
        if (!warning.isEmpty()) {
            QCOMPARE(h.messages.texts(), QStringList { warning });
            QCOMPARE(test::countOf(h.db(), "funcionario"), 0);
            // The refused text stays in the box to be corrected.
            QCOMPARE(h.c.edtComsissao()->text(), typed);
            return;
        }
        // The database starts with no employee, so the new one is employee 1.
        QCOMPARE(data::toNumber(h.employee(1).value("comisao")), stored);
    }

    void anEmployeesDataAreChanged()
    {
        Harness h;
        storedEmployee(h, 1, "ANA");
        test::licence(h.db(), 3, 1, QDate(2029, 1, 1), "111");
        const QVariantMap licenceBefore = h.licence(3);
        h.searchName("AN");
        // Double-clicking the employee grid enters mode 1: the employee data can be edited and the
        // licence number is locked.
        test::doubleClickRow(h.s.cxGrid1DBTableView1(), 0, colNome);
        QVERIFY(h.cadastro.isVisible());
        QCOMPARE(h.cadastro.operacao(), 1);
        QCOMPARE(h.c.edtFantasia()->text(), QString("MATRIZ"));
        QCOMPARE(h.c.edtHabilitacao()->text(), QString("111"));
        QVERIFY(!h.c.edtHabilitacao()->isEnabled());
        QVERIFY(h.c.edtNome()->isEnabled());
        retype(h.c.edtNome(), "ANA MARIA");
        retype(h.c.edtEmail(), "Ana.Maria@Exemplo.com");
        h.c.dataNasc()->setDate(QDate(1990, 12, 31));
        // No reply is queued, and the test expects the Yes/No/Cancel question to let the save
        // through.
        h.save();
        QCOMPARE(h.messages.records().first().caption, QString("Confirmação"));
        QCOMPARE(h.messages.records().first().text, QString("Deseja realmente altera os dados do funcionario ?"));
        QCOMPARE(h.messages.records().first().buttons, ui::Buttons::YesNoCancel);
        QCOMPARE(h.messages.texts().last(), QString("Cadastro alterado com sucesso !"));
        QCOMPARE(h.employee(1).value("nome").toString(), QString("ANA MARIA"));
        QCOMPARE(data::toDate(h.employee(1).value("dtnascimento")), QDate(1990, 12, 31));
        QCOMPARE(h.employee(1).value("email").toString(), QString("Ana.Maria@Exemplo.com"));
        // Fields left untouched, such as the commission, keep their stored values.
        QCOMPARE(data::toNumber(h.employee(1).value("comisao")), 7.5);
        QCOMPARE(h.licence(3), licenceBefore);
        // A successful employee edit closes the employee screen, and the search grid shows the new
        // name.
        QVERIFY(!h.cadastro.isVisible());
        QCOMPARE(test::columnTexts(h.s.cxGrid1DBTableView1(), colNome), QStringList { "ANA MARIA" });
    }

    void aLicenceIsChanged()
    {
        Harness h;
        storedEmployee(h, 1, "ANA");
        test::licence(h.db(), 3, 1, QDate(2029, 1, 1), "111");
        test::licence(h.db(), 4, 1, QDate(2031, 1, 1), "112");
        const QVariantMap employeeBefore = h.employee(1);
        h.searchName("ANA");
        // Row 1 of the licence grid is licence 4, number "112"; opening it enters mode 2 with the
        // employee boxes locked.
        test::doubleClickRow(h.s.cxGridDBTableView1(), 1, colHabilitacao);
        QCOMPARE(h.cadastro.operacao(), 2);
        QCOMPARE(h.c.edtHabilitacao()->text(), QString("112"));
        QVERIFY(!h.c.edtNome()->isEnabled());
        retype(h.c.edtCategoria(), "ae");
        // 29 February 2032 is a leap day and must come back exactly as stored.
        h.c.dateVencimento()->setDate(QDate(2032, 2, 29));
        h.save();
        QCOMPARE(h.messages.records().first().text, QString("Deseja realmente altera os dados da Habilitação ?"));
        QCOMPARE(h.messages.texts().last(), QString("Cadastro alterado com sucesso !"));
        QCOMPARE(h.licence(4).value("categoria").toString(), QString("AE"));
        QCOMPARE(data::toDate(h.licence(4).value("datavencimento")), QDate(2032, 2, 29));
        QCOMPARE(h.licence(3).value("habilitacao").toString(), QString("111"));
        // A licence edit leaves the employee row exactly as it was and changes only the chosen
        // licence.
        QCOMPARE(h.employee(1), employeeBefore);
        // Column 3 of the licence grid shows the categories as read again after the save.
        QCOMPARE(test::columnTexts(h.s.cxGridDBTableView1(), 3), (QStringList { "E", "AE" }));
    }

    // The new licence's number is taken when saving: another workstation may have taken
    // the one that was next when the screen opened.
    void aFurtherLicenceTakesItsNumberWhenSaved()
    {
        Harness h;
        storedEmployee(h, 1, "ANA");
        test::licence(h.db(), 3, 1, QDate(2029, 1, 1), "111");
        h.searchName("ANA");
        // cxButton1 of the search starts a further licence for the current employee: mode 3, with
        // the name kept and the licence boxes empty.
        QTest::mouseClick(h.s.cxButton1(), Qt::LeftButton);
        QCOMPARE(h.cadastro.operacao(), 3);
        QCOMPARE(h.c.edtHabilitacao()->text(), QString());
        QCOMPARE(h.c.edtNome()->text(), QString("ANA"));
        // Licence 4 is taken after the screen opened, by employee 99, so the save must pick 5.
        test::licence(h.db(), 4, 99, QDate(2029, 1, 1), "OUTRA");
        retype(h.c.edtHabilitacao(), "999");
        retype(h.c.edtCategoria(), "d");
        retype(h.c.edtOECart(), "dtrj");
        h.c.dateVencimento()->setDate(QDate(2033, 3, 3));
        h.save();
        QCOMPARE(h.messages.texts().last(), QString("Cadastro realizado com sucesso !"));
        const QVariantMap added = h.licence(5);
        QCOMPARE(added.value("habilitacao").toString(), QString("999"));
        QCOMPARE(data::toNumber(added.value("codfuncionario")), 1.0);
        QCOMPARE(h.licence(4).value("habilitacao").toString(), QString("OUTRA"));
        // Licence 4 belongs to employee 99 and so is not listed for ANA.
        QCOMPARE(test::columnTexts(h.s.cxGridDBTableView1(), colHabilitacao), (QStringList { "111", "999" }));
    }

    void noOrCancelLeavesTheScreenAsItWas_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("answer");
        QTest::newRow("employee, No") << "employee" << int(Answer::No);
        QTest::newRow("employee, Cancel") << "employee" << int(Answer::Cancel);
        QTest::newRow("licence, No") << "licence" << int(Answer::No);
        QTest::newRow("new licence, Cancel") << "new licence" << int(Answer::Cancel);
    }
    void noOrCancelLeavesTheScreenAsItWas()
    {
        QFETCH(QString, mode);
        QFETCH(int, answer);
        Harness h;
        storedEmployee(h, 1, "ANA");
        test::licence(h.db(), 3, 1, QDate(2029, 1, 1), "111");
        const QVariantMap employeeBefore = h.employee(1);
        const QVariantMap licenceBefore = h.licence(3);
        h.searchName("ANA");
        // The licence modes edit the category; the employee mode edits the name instead.
        QLineEdit* edited = h.c.edtCategoria();
        if (mode == "employee") {
            test::doubleClickRow(h.s.cxGrid1DBTableView1(), 0, colNome);
            edited = h.c.edtNome();
        } else if (mode == "licence") {
            test::doubleClickRow(h.s.cxGridDBTableView1(), 0, colHabilitacao);
        } else {
            // In the new-licence mode a number and an issuing body are typed, so the required
            // checks pass and the save reaches the question.
            QTest::mouseClick(h.s.cxButton1(), Qt::LeftButton);
            retype(h.c.edtHabilitacao(), "222");
            retype(h.c.edtOECart(), "DTSP");
        }
        retype(edited, "XY");
        h.messages.answerNext(Answer(answer));
        h.save();
        // Only the question is recorded: the reply stops the save before any success or error
        // note.
        QCOMPARE(h.messages.records().size(), 1);
        QVERIFY(h.cadastro.isVisible());
        QCOMPARE(edited->text(), QString("XY"));
        QCOMPARE(h.c.edtFilial()->text(), QString("1"));
        QCOMPARE(h.employee(1), employeeBefore);
        QCOMPARE(h.licence(3), licenceBefore);
        // No licence was added in the new-licence case either.
        QCOMPARE(test::countOf(h.db(), "habilitacao"), 1);
    }

    void phonesLoadAndSaveBackUnchanged_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("ddd");
        QTest::addColumn<QString>("fone");
        // Text before the hyphen goes to the DDD box and the rest to the phone; without a hyphen
        // the DDD box stays empty.
        QTest::newRow("two-digit area code") << "11-33334444"
                                             << "11"
                                             << "33334444";
        QTest::newRow("three-digit area code") << "011-33334444"
                                               << "011"
                                               << "33334444";
        QTest::newRow("no hyphen") << "33334444"
                                   << ""
                                   << "33334444";
    }
    void phonesLoadAndSaveBackUnchanged()
    {
        QFETCH(QString, stored);
        QFETCH(QString, ddd);
        QFETCH(QString, fone);
        Harness h;
        storedEmployee(h, 1, "ANA", stored);
        test::licence(h.db(), 3, 1, QDate(2029, 1, 1));
        h.searchName("ANA");
        test::doubleClickRow(h.s.cxGrid1DBTableView1(), 0, colNome);
        QCOMPARE(h.c.edtDDD()->text(), ddd);
        QCOMPARE(h.c.edtFone()->text(), fone);
        // Saving without edits must rebuild the stored text exactly, including a leading zero or a
        // missing hyphen.
        h.save();
        QCOMPARE(h.messages.texts().last(), QString("Cadastro alterado com sucesso !"));
        QCOMPARE(h.employee(1).value("fone").toString(), stored);
    }

    void theLicenceGridFollowsTheCurrentEmployee()
    {
        Harness h;
        storedEmployee(h, 1, "ANA BEATRIZ");
        storedEmployee(h, 2, "ANA CLARA");
        test::licence(h.db(), 1, 1, QDate(2029, 1, 1), "111");
        test::licence(h.db(), 2, 2, QDate(2031, 1, 1), "223");
        test::licence(h.db(), 3, 2, QDate(2030, 1, 1), "222");
        h.searchName("ANA");
        QTableView* employees = h.s.cxGrid1DBTableView1();
        QTableView* licences = h.s.cxGridDBTableView1();
        // The first employee is current after the search, so only that employee's licence is
        // listed.
        QCOMPARE(test::columnTexts(licences, colHabilitacao), QStringList { "111" });
        employees->setFocus();
        // Moving the current row with the keyboard refills the licence grid for ANA CLARA.
        QTest::keyClick(employees, Qt::Key_Down);
        QCOMPARE(test::columnTexts(employees, colNome).at(employees->currentIndex().row()), QString("ANA CLARA"));
        QCOMPARE(test::columnTexts(licences, colHabilitacao), (QStringList { "222", "223" }));
        // The opened licence brings its own employee's name into the employee screen.
        test::doubleClickRow(licences, 1, colHabilitacao);
        QCOMPARE(h.c.edtHabilitacao()->text(), QString("223"));
        QCOMPARE(h.c.edtNome()->text(), QString("ANA CLARA"));
        h.cadastro.close();
        // A search by CPF shows the licences of the employee it finds.
        retype(h.s.edtCpf(), "CPF1");
        QCOMPARE(test::columnTexts(employees, colNome), QStringList { "ANA BEATRIZ" });
        QCOMPARE(test::columnTexts(licences, colHabilitacao), QStringList { "111" });
        // Clearing the CPF empties both grids and disables cxButton1.
        retype(h.s.edtCpf(), "");
        QCOMPARE(employees->model()->rowCount(), 0);
        QCOMPARE(licences->model()->rowCount(), 0);
        QVERIFY(!h.s.cxButton1()->isEnabled());
    }

    // The line under the employees shows the current one's licence points of the last 12
    // months, flagged at the suspension limit (30 with one GRAVÍSSIMA).
    void theCurrentEmployeesPointsShow()
    {
        Harness h;
        storedEmployee(h, 1, "ANA BEATRIZ");
        storedEmployee(h, 2, "ANA CLARA");
        const QStringList gravities { "GRAVÍSSIMA", "GRAVE", "GRAVE", "GRAVE", "GRAVE", "LEVE" };
        // Six fines for ANA CLARA, dated 10 to 15 days back, all within the last 12 months.
        for (int i = 0; i < gravities.size(); ++i)
            test::FixtureRow(h.db(), "multa", "idmulta", i + 1)
                .set("codfuncionario", 2)
                .set("gravidade", gravities[i])
                .set("situacao", "IDENTIFICADO")
                .set("datainfracao", QDate::currentDate().addDays(-10 - i));
        h.searchName("ANA");
        auto* pontos = h.busca.findChild<QLabel*>("lblPontos");
        // The first employee, current after the search, has no fines.
        QVERIFY(pontos->text().startsWith("Pontos na CNH: 0 ponto(s)"));
        QVERIFY(!pontos->text().contains("SUSPENSÃO"));
        QTableView* employees = h.s.cxGrid1DBTableView1();
        employees->setFocus();
        QTest::keyClick(employees, Qt::Key_Down);
        QVERIFY2(pontos->text().startsWith("Pontos na CNH: 30 ponto(s) nos últimos 12 meses, 1 gravíssima(s)"),
            qPrintable(pontos->text()));
        // The 30 points with one gravíssima must be flagged at the limit.
        QVERIFY(pontos->text().contains("LIMITE DE SUSPENSÃO"));
    }

    // Tab from the name box lands in the empty CPF box without searching: the employees
    // found by name stay, and a double-click (as Enter) opens the one on that row.
    void tabToTheEmptyCpfKeepsTheListToOpen()
    {
        Harness h;
        storedEmployee(h, 1, "ANA BEATRIZ");
        storedEmployee(h, 2, "ANA CLARA");
        // Shown and awaited as the active window, so focus and the Tab key behave as they would
        // for a user.
        ui::Modality::showModeless(&h.busca);
        QVERIFY(QTest::qWaitForWindowActive(&h.busca));
        h.s.edtFuncionario()->setFocus();
        h.searchName("ANA");
        QTableView* employees = h.s.cxGrid1DBTableView1();
        QCOMPARE(test::columnTexts(employees, colNome), (QStringList { "ANA BEATRIZ", "ANA CLARA" }));
        QTest::keyClick(h.s.edtFuncionario(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), h.s.edtCpf());
        // The Tab release reaches the CPF box, which never received the press; with that box
        // empty, the list found by name must stay.
        QTest::keyRelease(h.s.edtCpf(), Qt::Key_Tab);
        QCOMPARE(test::columnTexts(employees, colNome), (QStringList { "ANA BEATRIZ", "ANA CLARA" }));
        test::doubleClickRow(employees, 1, colNome);
        QVERIFY(h.cadastro.isVisible());
        QCOMPARE(h.c.edtNome()->text(), QString("ANA CLARA"));
        h.cadastro.close();
        employees->setFocus();
        QTest::keyClick(employees, Qt::Key_Up);
        // Return on the employee grid opens the current row, as a double-click does.
        QTest::keyClick(employees, Qt::Key_Return);
        QVERIFY(h.cadastro.isVisible());
        QCOMPARE(h.c.edtNome()->text(), QString("ANA BEATRIZ"));
    }

    void searchByRegistrationNumber()
    {
        Harness h;
        storedEmployee(h, 7, "BRUNO");
        retype(h.s.edtMatricula(), "7");
        // A focus-out with a Tab reason is sent directly, so leaving the box runs the lookup
        // without moving real focus.
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(h.s.edtMatricula(), &leaving);
        QCOMPARE(h.s.edtFuncionario()->text(), QString("BRUNO"));
        QCOMPARE(h.s.edtCpf()->text(), QString("CPF7"));
        QCOMPARE(test::columnTexts(h.s.cxGrid1DBTableView1(), colNome), QStringList { "BRUNO" });
    }

    void expiryColoursInTheLicenceGrid()
    {
        Harness h;
        storedEmployee(h, 1, "ANA");
        const QDate today = QDate::currentDate();
        // One day past, ten days ahead and 400 days ahead give expired, soon and no mark.
        test::licence(h.db(), 1, 1, today.addDays(-1), "VENCIDA");
        test::licence(h.db(), 2, 1, today.addDays(10), "A VENCER");
        test::licence(h.db(), 3, 1, today.addDays(400), "EM DIA");
        h.searchName("ANA");
        const QAbstractItemModel* m = h.s.cxGridDBTableView1()->model();
        QCOMPARE(test::columnTexts(h.s.cxGridDBTableView1(), colHabilitacao),
            (QStringList { "VENCIDA", "A VENCER", "EM DIA" }));
        // The mark sits in column 4, under ui::RowMarkRole.
        const auto colour = [m](int row) { return qvariant_cast<QColor>(m->index(row, 4).data(ui::RowMarkRole)); };
        QCOMPARE(colour(0), people::expiredColour);
        QCOMPARE(colour(1), people::soonColour);
        QVERIFY(!m->index(2, 4).data(ui::RowMarkRole).isValid());
        // As painted: the first row is the current one, shown selected.
        QTableView* view = h.s.cxGridDBTableView1();
        // Grabbed from the viewport so the painted colour is checked, not only the model data.
        const QImage image = view->viewport()->grab().toImage();
        const auto painted = [&](int row) {
            // Two pixels in from the cell's corner, clear of the grid line.
            return image.pixelColor(test::cellRect(view, row, colHabilitacao).topLeft() + QPoint(2, 2));
        };
        // Row 0 is the current row and is painted selected, so only rows 1 and 2 are checked.
        QCOMPARE(painted(1), people::soonColour);
        // An unmarked row shows the zebra colour for its row.
        QCOMPARE(painted(2), ui::ZebraDelegate::oddRow);
    }
};

QTEST_MAIN(TestFuncionario)
#include "tst_funcionario.moc"
