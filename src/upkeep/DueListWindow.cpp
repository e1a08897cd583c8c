/*
 * Shows the due list in a window. DueListModel exposes a vector of DueItems as a seven-column
 * table, with an overdue or near mark per row. DueListWindow holds the kind, branch and days
 * filters, the grid and the buttons. Every show, filter change or "Atualizar" goes through
 * refresh. refresh builds a DueFilter and runs DueList::items on a BackgroundJob. Its result lands
 * in showItems, which replaces the model's rows and the summary label. Opening a row emits one of
 * four signals by its kind, and printing builds the report from the rows the model holds.
 */
#include "upkeep/DueListWindow.h"

#include "data/BrLocale.h"
#include "people/BranchStore.h"
#include "people/LicenceExpiry.h"
#include "report/PreviewWindow.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/Guard.h"
#include "ui/Modality.h"
#include "ui/RowChoice.h"
#include "ui/Zebra.h"
#include "upkeep/DueListReport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace tramonel::upkeep {

namespace {

// Index 0 means every kind. The rest follow the order of DueKind, so index − 1 is the DueKind
// value; filter() and showKind both rely on this.
const QStringList kindChoices { "Todos", "Habilitações", "Documentos", "Serviços preventivos", "Multas" };
// Always index 0 of cbFilial. filter() reads index 0 as no branch.
const QString everyBranch = QStringLiteral("Todas");

// Sets the object name and hands the widget back, so a widget can be created, named and stored in
// one line.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(name);
    return w;
}

} // namespace

void DueListModel::setItems(std::vector<DueItem> items, const QDate& today)
{
    // The whole list is replaced, so the model is reset. today is kept so the Situação column
    // counts from the date the list was read for.
    beginResetModel();
    items_ = std::move(items);
    today_ = today;
    endResetModel();
}

int DueListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(items_.size());
}

int DueListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant DueListModel::data(const QModelIndex& index, int role) const
{
    // Also guards rows past the end, since item() uses at() and would throw.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const DueItem& i = item(index.row());
    // The row mark comes from the licence screen's colours: overdue maps to Expired and near maps
    // to Soon.
    if (role == ui::RowMarkRole)
        return people::expiryColour(
            i.state == DueState::Overdue ? people::ExpiryState::Expired : people::ExpiryState::Soon);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (Column(index.column())) {
    case Kind:
        return kindName(i.kind);
    case Branch:
        return i.filial;
    case Subject:
        return i.subject;
    case What:
        return i.what;
    case Due:
        // A never-done service has an invalid date. It shows an empty cell, not an invalid date.
        return i.due.isValid() ? QVariant(i.due) : QVariant();
    case KmLeft:
        // Only km-based services carry kmLeft; every other kind leaves the cell empty.
        return i.kmLeft ? QVariant(*i.kmLeft) : QVariant();
    case State:
        return dueText(i, today_);
    // Columns is only the count of columns, never a real one.
    case Columns:
        break;
    }
    return {};
}

QVariant DueListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList titles { "Tipo", "Filial", "Funcionário / Veículo", "Descrição", "Vencimento",
        "Km restantes", "Situação" };
    // The titles follow the Column enum. Anything else falls back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titles.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return titles.at(section);
}

DueListWindow::DueListWindow(const data::Database& db, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , db_(db)
    , job_(new data::BackgroundJob(QStringLiteral("tramonel-vencimentos"), this))
{
    setObjectName("f_Vencimentos");
    setWindowTitle("Gerenciamento de Vencimentos");
    resize(1120, 560);

    cbTipo = named(new QComboBox, "cbTipo");
    cbTipo->addItems(kindChoices);
    cbFilial = named(new QComboBox, "cbFilial");
    cbFilial->addItem(everyBranch);
    cbFilial->setMinimumWidth(200);
    edtDias = named(new QSpinBox, "edtDias");
    edtDias->setRange(0, 3650);
    // Starts at the documents and services alert setting, within 0 to 3650 days.
    edtDias->setValue(dueAlertDays());
    edtDias->setSuffix(" dias");
    edtDias->setToolTip("Documentos e serviços que vencem dentro deste prazo. As habilitações seguem o prazo "
                        "do aviso de habilitações.");
    auto* atualizar = named(new QPushButton("Atualizar"), "btnAtualizar");

    auto* filters = new QHBoxLayout;
    // Each label is made the buddy of its widget, so the & mnemonics ("&Tipo:") move the focus to
    // that widget.
    const auto add = [filters](const QString& text, QWidget* w) {
        auto* label = new QLabel(text);
        label->setBuddy(w);
        filters->addWidget(label);
        filters->addWidget(w);
    };
    add("&Tipo:", cbTipo);
    add("&Filial:", cbFilial);
    add("Vencendo &em até:", edtDias);
    filters->addWidget(atualizar);
    filters->addStretch();

    model_ = new DueListModel(this);
    grdVencimentos = named(new QTableView, "grdVencimentos");
    grdVencimentos->setModel(model_);
    grdVencimentos->verticalHeader()->hide();
    grdVencimentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdVencimentos->setSelectionMode(QAbstractItemView::SingleSelection);
    using F = ui::CellFormat;
    ui::setupGrid(grdVencimentos,
        { { DueListModel::Kind, "", F::Text, 130 }, { DueListModel::Branch, "", F::Text, 190 },
            { DueListModel::Subject, "", F::Text, 170 }, { DueListModel::What, "", F::Text, 200 },
            { DueListModel::Due, "", F::Date }, { DueListModel::KmLeft, "", F::Integer },
            { DueListModel::State, "", F::Text, 150 } });

    lblResumo = named(new QLabel, "lblResumo");
    btnAbrir = named(new QPushButton("&Abrir"), "btnAbrir");
    btnAbrir->setToolTip("Abre o cadastro do item escolhido (Enter ou duplo clique na linha)");
    auto* exportar = named(new QPushButton("E&xportar"), "btnExportar");
    auto* imprimir = named(new QPushButton("&Imprimir"), "btnImprimir");
    auto* fechar = named(new QPushButton("Fechar"), "btnFechar");
    for (QPushButton* b : { btnAbrir, exportar, imprimir, fechar })
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblResumo, 1);
    for (QPushButton* b : { btnAbrir, exportar, imprimir, fechar })
        buttons->addWidget(b);
    auto* column = new QVBoxLayout(this);
    column->addLayout(filters);
    column->addWidget(grdVencimentos, 1);
    column->addLayout(buttons);

    // activated fires only on the user's choice, not on setCurrentIndex. So showKind's own change
    // does not read twice; it calls refresh itself.
    connect(cbTipo, &QComboBox::activated, this, [this] { refresh(); });
    connect(cbFilial, &QComboBox::activated, this, [this] { refresh(); });
    connect(edtDias, &QSpinBox::editingFinished, this, [this] { refresh(); });
    connect(atualizar, &QPushButton::clicked, this, [this] { refresh(); });
    connect(btnAbrir, &QPushButton::clicked, this, [this] { openChosen(); });
    connect(grdVencimentos, &QTableView::doubleClicked, this, [this] { openChosen(); });
    connect(exportar, &QPushButton::clicked, this, [this] { ui::exportGrid(grdVencimentos); });
    connect(imprimir, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { print(); }); });
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    // "Abrir" works only while a valid row is current.
    ui::onRowChosen(grdVencimentos, this,
        [this](const QModelIndex& index) { btnAbrir->setEnabled(index.isValid() && model_->rowCount() > 0); });
    setTabOrder(cbTipo, cbFilial);
    setTabOrder(cbFilial, edtDias);
}

void DueListWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The branches are loaded on the first show. The flag is set only after names() succeeds
    // inside the guard, so a failed load is tried again on the next show.
    if (!branchesLoaded_)
        loadBranches();
    // The list is read again on every show.
    refresh();
}

void DueListWindow::loadBranches()
{
    ui::guarded(this, [this] {
        cbFilial->addItems(people::BranchStore(db_).names());
        branchesLoaded_ = true;
    });
}

void DueListWindow::showKind(std::optional<DueKind> kind)
{
    cbTipo->setCurrentIndex(kind ? int(*kind) + 1 : 0);
    if (isVisible())
        refresh();
}

DueFilter DueListWindow::filter() const
{
    // today keeps its default, the current date.
    DueFilter f;
    // Licences keep their own alert setting, whatever the spin box holds.
    f.licenceDays = people::licenceAlertDays();
    f.days = edtDias->value();
    if (cbTipo->currentIndex() > 0)
        f.kind = DueKind(cbTipo->currentIndex() - 1);
    if (cbFilial->currentIndex() > 0)
        f.codfilial = people::BranchStore(db_).idByName(cbFilial->currentText());
    return f;
}

QString DueListWindow::filterText() const
{
    return QString("%1 · filial: %2 · até %3 dias")
        .arg(cbTipo->currentText(), cbFilial->currentText())
        .arg(edtDias->value());
}

void DueListWindow::refresh()
{
    // The guard also covers filter()'s database lookup of the branch id.
    ui::guarded(this, [this] { read(filter()); });
}

void DueListWindow::read(const DueFilter& f)
{
    lblResumo->setText(QStringLiteral("Lendo os vencimentos…"));
    // The work gets a Database of its own, built from db_'s settings, and a copy of the filter.
    // today is captured so the Situação text counts from the same date the list was read for. On
    // failure the grid keeps its old rows, and only the label and a message change.
    job_->start<std::vector<DueItem>>(
        db_.settings(), [f](const data::Database& db) { return DueList(db).items(f); },
        [this, today = f.today](std::vector<DueItem> items) { showItems(std::move(items), today); },
        [this](const QString& error) {
            lblResumo->setText(QStringLiteral("Não foi possível ler os vencimentos."));
            ui::Messages::error(error, this);
        });
}

void DueListWindow::focusRows()
{
    grdVencimentos->setFocus(Qt::OtherFocusReason);
}

bool DueListWindow::isReading() const
{
    return job_->isRunning();
}

void DueListWindow::showItems(std::vector<DueItem> items, const QDate& today)
{
    model_->setItems(std::move(items), today);
    // Counted from the model, so the label always matches the grid. For example, 3 overdue out of
    // 10 gives "3 vencido(s), 7 a vencer".
    const auto overdue = std::count_if(model_->items().cbegin(), model_->items().cend(),
        [](const DueItem& i) { return i.state == DueState::Overdue; });
    const qint64 near = qint64(model_->items().size()) - overdue;
    lblResumo->setText(QString("%1 vencido(s), %2 a vencer").arg(overdue).arg(near));
    // The first row is made current so "Abrir" and Enter have a row to act on.
    if (model_->rowCount() > 0)
        grdVencimentos->selectRow(0);
    btnAbrir->setEnabled(model_->rowCount() > 0);
}

void DueListWindow::openChosen()
{
    const QModelIndex current = grdVencimentos->currentIndex();
    if (!current.isValid())
        return;
    const DueItem& i = model_->item(current.row());
    // A licence sends the employee and the licence, a service sends the vehicle and the plan's
    // service name, and documents and fines send only their own id.
    switch (i.kind) {
    case DueKind::Licence:
        emit licenceRequested(i.owner, i.id);
        break;
    case DueKind::Document:
        emit documentRequested(i.id);
        break;
    case DueKind::Service:
        emit serviceRequested(i.owner, i.servico);
        break;
    case DueKind::Fine:
        emit fineRequested(i.id);
        break;
    }
}

void DueListWindow::print()
{
    const DueFilter f = filter();
    // Prints the rows the grid holds, with the filter text as the combos stand now. The preview
    // deletes itself on close and leaves this window usable.
    auto* preview = new report::PreviewWindow(buildDueListReport(model_->items(), f, filterText()), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    ui::Modality::showModeless(preview);
}

} // namespace tramonel::upkeep
