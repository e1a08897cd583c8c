/*
 * Takes pictures of the employee search, the employee form and the branch list, most of them on a
 * driver given fresh licences first. driverWithLicences deletes the first driver's licences and
 * inserts four with expiries relative to today, so each call replaces the earlier set instead of
 * adding to it. The search types the start of the driver's name and selects the last licence row.
 * The edit picture opens the form on the last licence the store lists.
 */
#include "app/Principal.h"
#include "app/Screens.h"
#include "data/Rows.h"
#include "people/EditaFuncionario.h"
#include "people/Empresa.h"
#include "people/Funcionario.h"
#include "people/LicenceExpiry.h"
#include "people/LicenceStore.h"
#include "shots/ShotRegistry.h"
#include "ui/UpperLineEdit.h"

#include <QAction>
#include <QApplication>
#include <QTableView>

namespace tramonel::shots {

namespace {

template <class W> W* box(QWidget* screen, const char* name)
{
    return screen->findChild<W*>(QLatin1String(name));
}

void showActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

struct Driver {
    qint64 matricula = 0;
    QString nome;
};

// The driver of that rank, given licences with these expiry dates instead of its own.
Driver driverWith(const data::Database& db, int rank, const QList<QDate>& expiries)
{
    const data::Rows r = data::Rows::fetch(
        db, "SELECT matricula, nome FROM funcionario WHERE funcao LIKE 'MOTORISTA%' ORDER BY matricula");
    // A rank past the drivers found gives an empty Driver, with matricula 0, and touches no rows.
    if (r.count() <= rank)
        return {};
    const Driver d { qint64(r.value(rank, "matricula").toLongLong()), r.value(rank, "nome").toString() };
    // The driver's own licences are removed first, so repeated calls leave only the ones given
    // here.
    db.exec("DELETE FROM habilitacao WHERE codfuncionario = :m", { { ":m", d.matricula } });
    const people::LicenceStore store(db);
    int n = 0;
    for (const QDate& expiry : expiries) {
        people::Licence l;
        l.codfuncionario = d.matricula;
        l.categoria = "E";
        l.datavencimento = expiry;
        l.oe = "DTSP";
        // The counter is appended, giving each licence inserted in one call a different number.
        l.habilitacao = QString("0451234567%1").arg(++n);
        store.insert(l);
    }
    return d;
}

// The first driver with licences in the three states: past its date, expiring within
// the warning, and valid (two, so one shows unselected).
Driver driverWithLicences(const data::Database& db)
{
    const QDate today = QDate::currentDate();
    // The dates are relative to today, so the three states hold on whatever day the run happens.
    return driverWith(db, 0, { today.addDays(-18), today.addDays(12), today.addYears(2), today.addYears(7) });
}

// The search after the driver's first name was typed, the newest licence clicked.
QImage employeeSearch(app::Screens& s)
{
    const Driver d = driverWithLicences(s.db());
    people::Tf_EditaFuncionario* f = s.f_EditaFuncionario();
    f->prepareFromMenu();
    showActive(f);
    auto* nome = box<ui::UpperLineEdit>(f, "edtFuncionario");
    nome->setFocus();
    // Sends the first two letters of the name as key events; a shorter name sends what it has.
    typeKeys(nome, d.nome.left(2));
    QTableView* licences = box<QTableView>(f, "cxGridDBTableView1");
    const int last = licences->model()->rowCount() - 1;
    // Skipped when the grid lists no licences.
    if (last >= 0)
        licences->setCurrentIndex(licences->model()->index(last, 2));
    const QImage shot = grabWindow(f);
    f->hide();
    return shot;
}

QImage employeeEdit(app::Screens& s)
{
    const Driver d = driverWithLicences(s.db());
    people::Tf_Funcionario* f = s.f_Funcionario();
    const data::ListStatement listed = people::LicenceStore::listStatement(d.matricula);
    const data::Rows licences = data::Rows::fetch(s.db(), listed.sql, listed.params);
    // With no licences listed, no licence is preselected; otherwise the last listed row's id is
    // passed.
    f->openEmployee(d.matricula,
        licences.isEmpty()
            ? std::nullopt
            : std::optional<qint64>(licences.value(licences.count() - 1, "codhabilitacao").toLongLong()));
    return grabWindow(f);
}

QImage newEmployee(app::Screens& s)
{
    people::Tf_Funcionario* f = s.f_Funcionario();
    f->openNew();
    return grabWindow(f);
}

QImage newLicence(app::Screens& s)
{
    const Driver d = driverWithLicences(s.db());
    people::Tf_Funcionario* f = s.f_Funcionario();
    f->openNewLicence(d.matricula);
    return grabWindow(f);
}

// The branch list as the menu opens it, the second branch clicked for a change.
QImage branches(app::Screens& s)
{
    people::Tf_Empresa* f = s.f_Empresa();
    // The screen is opened through the main window's menu entry, as a user would, instead of being
    // shown directly.
    s.f_Principal()->entry("Empresa1")->trigger();
    showActive(f);
    QTableView* grid = box<QTableView>(f, "cxGrid1DBTableView1");
    // Needs a second row; with a single branch nothing is clicked.
    if (grid->model()->rowCount() > 1) {
        const QModelIndex second = grid->model()->index(1, 2);
        grid->setCurrentIndex(second);
        // The click signal is emitted as well as the current index being set, so whatever reacts
        // to clicks loads that row.
        emit grid->clicked(second);
    }
    const QImage shot = grabWindow(f);
    f->hide();
    return shot;
}

const ScreenShots search("f_EditaFuncionario", [](app::Screens&) {
    return ShotList { { "f_EditaFuncionario-pesquisa-nome", employeeSearch } };
});
const ScreenShots registration("f_Funcionario", [](app::Screens&) {
    return ShotList {
        { "f_Funcionario-alteracao", employeeEdit },
        { "f_Funcionario-novo", newEmployee },
        { "f_Funcionario-nova-habilitacao", newLicence },
    };
});
const ScreenShots branch("f_Empresa", [](app::Screens&) { return ShotList { { "f_Empresa-alteracao", branches } }; });

} // namespace

} // namespace tramonel::shots
