/*
 * Employee search window. A registration number, a name prefix or a CPF prefix filters the
 * employee list. The current employee's licences fill a second list with expiry marks, and a label
 * shows that employee's licence points from fines. Every search goes through search(), which
 * stores the filter so that refresh() can rerun it while keeping the current employee and licence
 * rows. The window only emits requests (open an employee or a licence, add a licence, add an
 * employee); other code handles them. filling_ stops the row-change handler from loading licences
 * in the middle of a reload.
 */
#include "people/EditaFuncionario.h"

#include "data/QueryModel.h"
#include "data/SqlValues.h"
#include "people/LicenceExpiry.h"
#include "people/LicenceStore.h"
#include "people/PeopleForm.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Zebra.h"
#include "upkeep/FineStore.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tramonel::people {

using form::named;
using F = ui::CellFormat;

namespace {

// A grid inside its named frame, as the search lays its two lists out.
QWidget* framed(const char* frameName, QTableView* view)
{
    auto* frame = named(new QWidget, frameName);
    auto* l = new QVBoxLayout(frame);
    // Zero margins, so the frame adds no border around the grid.
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(view);
    return frame;
}

// An empty statement lists nothing.
void openOrClose(data::QueryModel* model, const data::ListStatement& statement)
{
    // Callers use this to empty a list without running a query.
    if (statement.sql.isEmpty())
        model->close();
    else
        model->open(statement);
}

// The row holding `id` in `field`; the first row when none does (or for 0).
int rowOf(const data::QueryModel* model, const QString& field, qint64 id)
{
    // An id of 0 skips the loop. An id found in no row falls back to row 0, for example after the
    // kept employee left the filter.
    for (int row = 0; id != 0 && row < model->rowCount(); ++row)
        if (qint64(data::toNumber(model->value(row, field))) == id)
            return row;
    return 0;
}

qint64 idAt(const data::QueryModel* model, const QTableView* view, const QString& field)
{
    const int row = view->currentIndex().row();
    // A view with no current row (row -1), or a row past the model's end, gives 0, which every
    // caller treats as "none".
    return row >= 0 && row < model->rowCount() ? qint64(data::toNumber(model->value(row, field))) : 0;
}

QTableView* gridView(const char* name, QAbstractItemModel* model, const QList<ui::GridColumn>& columns)
{
    auto* view = named(new QTableView, name);
    view->setModel(model);
    view->verticalHeader()->hide();
    ui::setupGrid(view, columns);
    return view;
}

} // namespace

Tf_EditaFuncionario::Tf_EditaFuncionario(const data::Database& db, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , db_(db)
{
    setObjectName("f_EditaFuncionario");
    setWindowTitle("Funcionario");
    resize(1000, 600);

    cxButton1 = named(new QPushButton("Cadastrar Habilitação Nova"), "cxButton1");
    cxButton2 = named(new QPushButton("Novo Funcionario"), "cxButton2");
    // Disabled until showLicences finds a current employee.
    cxButton1->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);

    auto* column = new QVBoxLayout(this);
    column->addWidget(buildSearchPanel());
    // The stretch factors 3 and 1 give the employee grid three times the spare height of the
    // licence grid.
    column->addWidget(buildEmployeeGrid(), 3);
    lblPontos = named(new QLabel, "lblPontos");
    column->addWidget(lblPontos);
    column->addWidget(buildLicenceGrid(), 1);
    column->addLayout(buttons);

    connect(cxButton1, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { cxButton1Click(); }); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { cxButton2Click(); }); });
}

QWidget* Tf_EditaFuncionario::buildSearchPanel()
{
    // Created without a parent; the grid layout reparents the boxes to the panel.
    edtMatricula = ui::kit::whole(nullptr, "edtMatricula", "Matricula", "funcionario", "matricula");
    edtFuncionario = ui::kit::edit(nullptr, "edtFuncionario", "funcionario", "nome");
    edtCpf = ui::kit::edit(nullptr, "edtCpf", "funcionario", "cpf");
    edtMatricula->setMaximumWidth(100);
    auto* panel = named(new QWidget, "Panel1");
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    int column = 0;
    // Labels and boxes alternate across columns 0 to 5, so the boxes sit in columns 1, 3 and 5.
    for (const auto& [label, box] : { std::pair<QString, QLineEdit*> { "Matricula:", edtMatricula },
             { "Funcionario:", edtFuncionario }, { "Cpf:", edtCpf } }) {
        auto* l = new QLabel(label);
        l->setBuddy(box);
        g->addWidget(l, 0, column++);
        g->addWidget(box, 0, column++);
    }
    // The name box (column 3) gets three parts of the spare width and the CPF box (column 5) one
    // part. The registration box is capped at 100 pixels.
    g->setColumnStretch(3, 3);
    g->setColumnStretch(5, 1);
    // The registration box searches when it loses focus, through eventFilter, not while typing.
    edtMatricula->installEventFilter(this);
    // Searched as the text changes, not at every key let go: the Tab that leaves the name
    // box is let go in the CPF box and must not search with its empty text.
    connect(
        edtFuncionario, &QLineEdit::textEdited, this, [this] { ui::guarded(this, [this] { edtFuncionarioKeyUp(); }); });
    connect(edtCpf, &QLineEdit::textEdited, this, [this] { ui::guarded(this, [this] { edtCpfKeyUp(); }); });
    return panel;
}

QWidget* Tf_EditaFuncionario::buildEmployeeGrid()
{
    // Both models start with no statement until a search opens them.
    Q_Funcionario = new data::QueryModel(db_, {}, this);
    cxGrid1DBTableView1 = gridView("cxGrid1DBTableView1", Q_Funcionario,
        { { 0, "Matricula", F::Text, 70 }, { 1, "CODFILIAL", F::Text, 0, true }, { 2, "Nome", F::Text, 240 },
            { 3, "Cpf", F::Text, 110 }, { 4, "Rg", F::Text, 100 }, { 5, "Orgão Emissor" },
            { 6, "Data Nascimento", F::Date }, { 7, "Endereço", F::Text, 200 }, { 8, "Numero" },
            { 9, "Bairro", F::Text, 130 }, { 10, "Municipio", F::Text, 130 }, { 11, "Estado" },
            { 12, "Fone", F::Text, 110 }, { 13, "E-mail", F::Text, 180 }, { 14, "Função", F::Text, 180 } });
    // Row changes caused by search reopening the model are ignored, because search calls
    // showLicences itself once filling_ is cleared.
    connect(cxGrid1DBTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!filling_)
            ui::guarded(this, [this] { showLicences(); });
    });
    connect(cxGrid1DBTableView1, &QTableView::doubleClicked, this,
        [this] { ui::guarded(this, [this] { cxGrid1DBTableView1CellDblClick(); }); });
    return framed("cxGrid1", cxGrid1DBTableView1);
}

QWidget* Tf_EditaFuncionario::buildLicenceGrid()
{
    Q_Habilitacao = new data::QueryModel(db_, {}, this);
    cxGridDBTableView1 = gridView("cxGridDBTableView1", Q_Habilitacao,
        { { 0, "CODHABILITACAO", F::Text, 0, true }, { 1, "CODFUNCIONARIO", F::Text, 0, true },
            { 2, "Habilitação", F::Text, 160 }, { 3, "Categoria" }, { 4, "Data Vencimento", F::Date },
            { 5, "Orgão Emisor" } });
    connect(cxGridDBTableView1, &QTableView::doubleClicked, this,
        [this] { ui::guarded(this, [this] { cxGridDBTableView1CellDblClick(); }); });
    return framed("cxGrid2", cxGridDBTableView1);
}

bool Tf_EditaFuncionario::eventFilter(QObject* watched, QEvent* e)
{
    // The event is always passed on to the base filter, so the focus change still takes effect.
    if (watched == edtMatricula && e->type() == QEvent::FocusOut)
        ui::guarded(this, [this] { edtMatriculaExit(); });
    return QWidget::eventFilter(watched, e);
}

void Tf_EditaFuncionario::prepareFromMenu()
{
    // Clears the three boxes and both lists without emitting anything.
    for (QLineEdit* box : std::initializer_list<QLineEdit*> { edtMatricula, edtFuncionario, edtCpf })
        box->clear();
    closeLists();
}

void Tf_EditaFuncionario::closeLists()
{
    // Resetting the filter makes refresh do nothing until the next search.
    lastFilter_ = {};
    search({});
}

void Tf_EditaFuncionario::edtMatriculaExit()
{
    // An empty box leaves the lists as they are.
    if (edtMatricula->isEmpty())
        return;
    EmployeeFilter filter;
    // Text that is no registration number finds nobody (and the box is marked).
    filter.matricula = edtMatricula->wholeValue().value_or(-1);
    search(filter);
    const bool found = Q_Funcionario->rowCount() > 0;
    // setText does not emit textEdited, so filling the name and CPF boxes here starts no further
    // search. When nobody is found, both boxes are cleared.
    edtFuncionario->setText(found ? Q_Funcionario->value(0, "nome").toString() : QString());
    edtCpf->setText(found ? Q_Funcionario->value(0, "cpf").toString() : QString());
}

void Tf_EditaFuncionario::edtFuncionarioKeyUp()
{
    if (edtFuncionario->text().isEmpty()) {
        closeLists();
        return;
    }
    // The filter fields are, in order, the registration number, the name prefix and the CPF
    // prefix.
    search({ std::nullopt, edtFuncionario->text(), {} });
}

void Tf_EditaFuncionario::edtCpfKeyUp()
{
    if (edtCpf->text().isEmpty()) {
        closeLists();
        return;
    }
    search({ std::nullopt, {}, edtCpf->text() });
}

void Tf_EditaFuncionario::search(const EmployeeFilter& filter, qint64 keepEmployee, qint64 keepLicence)
{
    // The filter is stored first, so refresh can repeat even a search that found nobody.
    lastFilter_ = filter;
    filling_ = true;
    openOrClose(Q_Funcionario, EmployeeStore::listStatement(filter));
    // Column 2 is the name column. The row holding keepEmployee becomes current, or else the first
    // row.
    cxGrid1DBTableView1->setCurrentIndex(Q_Funcionario->index(rowOf(Q_Funcionario, "matricula", keepEmployee), 2));
    filling_ = false;
    // The licences are loaded once, after filling_ is cleared.
    showLicences(keepLicence);
}

void Tf_EditaFuncionario::refresh()
{
    // An all-empty filter means the lists were closed, so there is nothing to reload.
    if (!lastFilter_.matricula && lastFilter_.namePrefix.isEmpty() && lastFilter_.cpfPrefix.isEmpty())
        return;
    // The current employee and licence ids are read before the reload so that their rows can be
    // found again.
    search(lastFilter_, currentEmployee(), currentLicence());
}

// The licences always belong to the employee of the current row.
void Tf_EditaFuncionario::showLicences(qint64 keepLicence)
{
    const qint64 matricula = currentEmployee();
    // The new-licence button is enabled only while an employee row is current.
    cxButton1->setEnabled(matricula != 0);
    const QDate today = QDate::currentDate();
    const int days = licenceAlertDays();
    // Only RowMarkRole is answered. Each row's colour comes from the expiry state of
    // datavencimento against today and the alert days, both captured here. Marks therefore use the
    // date of the last showLicences call, and a state with no colour leaves the row unmarked.
    Q_Habilitacao->setCellData([today, days](const data::Rows& rows, int row, int, int role) -> QVariant {
        if (role != ui::RowMarkRole)
            return {};
        const QColor mark = expiryColour(expiryState(data::toDate(rows.value(row, "datavencimento")), today, days));
        return mark.isValid() ? QVariant(mark) : QVariant();
    });
    // With no current employee, an empty statement closes the licence list.
    openOrClose(Q_Habilitacao, matricula != 0 ? LicenceStore::listStatement(matricula) : data::ListStatement {});
    cxGridDBTableView1->setCurrentIndex(Q_Habilitacao->index(rowOf(Q_Habilitacao, "codhabilitacao", keepLicence), 2));
    // The driving-licence points of the employee, from the fines charged to him.
    const upkeep::DriverPoints points
        = matricula ? upkeep::FineStore(db_).points(matricula, today) : upkeep::DriverPoints {};
    lblPontos->setText(matricula ? "Pontos na CNH: " + upkeep::pointsText(points) : QString());
    // A suspended licence gets the suspension style, and otherwise the style is cleared.
    lblPontos->setStyleSheet(points.suspended() ? upkeep::suspensionStyle : "");
}

qint64 Tf_EditaFuncionario::currentEmployee() const
{
    return idAt(Q_Funcionario, cxGrid1DBTableView1, "matricula");
}

qint64 Tf_EditaFuncionario::currentLicence() const
{
    return idAt(Q_Habilitacao, cxGridDBTableView1, "codhabilitacao");
}

void Tf_EditaFuncionario::cxGrid1DBTableView1CellDblClick()
{
    // A double click with no current employee does nothing.
    if (const qint64 matricula = currentEmployee())
        emit employeeRequested(matricula, currentLicence());
}

void Tf_EditaFuncionario::cxGridDBTableView1CellDblClick()
{
    const qint64 matricula = currentEmployee();
    const qint64 licence = currentLicence();
    // A request needs both a current employee and a current licence.
    if (matricula != 0 && licence != 0)
        emit licenceRequested(matricula, licence);
}

void Tf_EditaFuncionario::cxButton1Click()
{
    // The button is enabled only with an employee, but the id is checked again here.
    if (const qint64 matricula = currentEmployee())
        emit newLicenceRequested(matricula);
}

void Tf_EditaFuncionario::cxButton2Click()
{
    // Adding an employee needs no selection, so the request is always sent.
    emit newEmployeeRequested();
}

} // namespace tramonel::people
