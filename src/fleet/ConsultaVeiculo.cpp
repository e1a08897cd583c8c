/*
 * Lists vehicles in a banded grid, either all of them or one branch's, reading rows a page at a
 * time. It hands a listed vehicle, or a request for a new one, to the registration through
 * signals. Pesquisar picks the query from whether the branch filter is empty. list opens the model
 * and places the cursor on the first row, and currentVehicle reads that current row for
 * double-click and for Excluir. Deleting checks the vehicle's uses, asks for confirmation, removes
 * it, then refreshes and puts the cursor back near the old position.
 */
#include "fleet/ConsultaVeiculo.h"

#include "data/QueryModel.h"
#include "ui/BandedHeaderView.h"
#include "ui/BranchPeriodFilter.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/RowChoice.h"
#include "ui/UpperLineEdit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tramonel::fleet {

namespace C = VehicleColumn;
using ui::guarded;
using ui::Messages;

// The search list: the listing's rows, read a page at a time, under the grid's titles.
class VehicleListModel : public data::QueryModel {
public:
    using data::QueryModel::QueryModel;

    // Titles set through setHeaderData take precedence for horizontal display; every other
    // section, orientation and role falls through to the base model.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && titles_.contains(section))
            return titles_.value(section);
        return data::QueryModel::headerData(section, orientation, role);
    }
    // Only horizontal titles in the display or edit role are accepted. Setting a section again
    // replaces its title, and the header change is emitted so views repaint that one section.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override
    {
        if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
            return false;
        titles_.insert(section, value.toString());
        emit headerDataChanged(orientation, section, section);
        return true;
    }

private:
    // Titles by section; a section never set keeps the base model's header.
    QHash<int, QString> titles_;
};

namespace {

// Rows read when the list opens and at each scroll past them.
constexpr int pageSize = 200;

// What the user is told when a vehicle cannot go; each count agrees with its own noun.
QString inUseText(const QString& placa, const data::InUse& u)
{
    // With no plate the text falls back to naming just "O veículo".
    const QString which = placa.isEmpty() ? QString("O veículo") : QString("O veículo %1").arg(placa);
    return QString("%1 não pode ser excluído: ainda há %2 para ele.").arg(which, u.listed());
}

} // namespace

TF_ConsultaVeiculo::TF_ConsultaVeiculo(const data::Database& db, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , db_(db)
    , store_(db)
    , ADOQuery1(new VehicleListModel(db, {}, this))
{
    setObjectName("F_ConsultaVeiculo");
    setWindowTitle("Veiculo");
    ADOQuery1->setObjectName("ADOQuery1");
    ADOQuery1->setPageSize(pageSize);

    auto* page = new QVBoxLayout(this);
    // buildTopRow also creates cxButton2 and cxButton3, and buildGrid creates cxGrid1. Both must
    // therefore run before their widgets are added to the page below.
    page->addWidget(buildTopRow());
    buildGrid();
    page->addWidget(cxGrid1->parentWidget(), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cxButton2);
    bottom->addWidget(cxButton3);
    bottom->addStretch();
    page->addLayout(bottom);
    // Sets the normal size the window returns to when it leaves the maximized state.
    resize(1280, 720);
    setWindowState(Qt::WindowMaximized);
}

TF_ConsultaVeiculo::~TF_ConsultaVeiculo() = default;

QWidget* TF_ConsultaVeiculo::buildTopRow()
{
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);

    filter_ = new ui::BranchPeriodFilter(db_, ui::BranchPeriodFilter::Period::None, row);
    filter_->setNameWidth(260);
    ui::UpperLineEdit* edtFilial = filter_->branchEdit();
    edtFilial->setAlignment(Qt::AlignCenter);
    // Enter goes to "Pesquisar", not to the next box.
    edtFilial->setEnterMovesFocus(false);
    cxButton1 = ui::kit::button(row, "cxButton1", "Pesquisar");
    cxButton2 = ui::kit::button(this, "cxButton2", "Novo");
    cxButton3 = ui::kit::button(this, "cxButton3", "Excluir");
    // Excluir stays off until a row holding a vehicle code becomes current.
    cxButton3->setEnabled(false);

    h->addWidget(filter_);
    h->addSpacing(12);
    h->addWidget(cxButton1);
    h->addStretch();

    // Only moves focus to Pesquisar with the tab reason; the search itself still waits for the
    // button.
    connect(edtFilial, &QLineEdit::returnPressed, cxButton1, [this] { cxButton1->setFocus(Qt::TabFocusReason); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton1Click(); }); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton2Click(); }); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton3Click(); }); });
    return row;
}

void TF_ConsultaVeiculo::buildGrid()
{
    auto* frame = new QWidget(this);
    frame->setObjectName("cxGrid1");
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    cxGrid1 = new ui::BandedGridView(frame);
    cxGrid1->setObjectName("cxGrid1DBBandedTableView1");
    layout->addWidget(cxGrid1);
    cxGrid1->setModel(ADOQuery1);
    // Each band names its title and the first and last columns it spans: the vehicle columns up to
    // Cor, then the documentation columns from Cidade to Chassi.
    cxGrid1->setBands({ { "Veiculo", C::CODVEICULO, C::COR }, { "Documentação", C::CIDADE, C::CHASSI } });

    using F = ui::CellFormat;
    // Visible columns all leave the last two flags false; only the hidden ones below differ.
    const auto col = [](int column, const char* title, F format, int width) {
        return ui::GridColumn { column, QString::fromUtf8(title), format, width, false, false };
    };
    QList<ui::GridColumn> columns { col(C::CODVEICULO, "Codigo", F::Text, 60), col(C::VEICULO, "Veiculo", F::Text, 280),
        col(C::PLACA, "Placa", F::Text, 80), col(C::CODFILIAL, "Cod.Filial", F::Text, 70),
        col(C::FANTASIA, "Filial", F::Text, 160), col(C::COR, "Cor", F::Text, 90),
        col(C::CIDADE, "Cidade", F::Text, 130), col(C::UF, "UF", F::Text, 40),
        col(C::ANOFABRICADO, "Ano Fabricado", F::Date, 95), col(C::ANOMODELO, "Ano Modelo", F::Date, 90),
        col(C::RNTRCANTT, "RNTRCANTT", F::Text, 110), col(C::RENAVAM, "Renavam", F::Text, 110),
        col(C::CHASSI, "Chassi", F::Text, 160) };
    // Every column after CHASSI up to C::Count is still registered, with no title, zero width and
    // the fifth flag set.
    for (int hidden = C::CHASSI + 1; hidden < C::Count; ++hidden)
        columns << ui::GridColumn { hidden, {}, F::Text, 0, true, false };
    ui::setupGrid(cxGrid1, columns);

    // Each row choice re-evaluates Excluir, so a row with a null code turns it off.
    ui::onRowChosen(cxGrid1, this, [this](const QModelIndex&) { cxButton3->setEnabled(currentVehicle().has_value()); });
    connect(cxGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        guarded(this, [this, index] { cxGrid1DBBandedTableView1CellDblClick(index); });
    });
    // Errors from later page reads arrive here as a signal rather than through the guarded
    // handlers, so they are shown separately.
    connect(
        ADOQuery1, &data::QueryModel::fetchFailed, this, [this](const QString& text) { Messages::error(text, this); });
}

void TF_ConsultaVeiculo::consultaFilial()
{
    filter_->showBranchName();
}

void TF_ConsultaVeiculo::cxButton1Click()
{
    // An empty branch box lists everything; any text must be read as a branch code.
    if (filter_->branchEmpty())
        consultaTudo();
    else
        consultaPorFilial();
}

void TF_ConsultaVeiculo::consultaTudo()
{
    list(std::nullopt);
}

bool TF_ConsultaVeiculo::consultaPorFilial()
{
    std::optional<qint64> codfilial;
    // When the text is not a code, nothing is listed and the grid keeps its previous rows.
    if (!filter_->readBranch(codfilial))
        return false;
    list(codfilial);
    return true;
}

void TF_ConsultaVeiculo::list(std::optional<qint64> codfilial)
{
    ADOQuery1->open(VehicleStore::listStatement(codfilial));
    // rowCount counts only the rows loaded so far; with any row present, the cursor goes to the
    // first vehicle's code cell.
    if (ADOQuery1->rowCount() > 0)
        cxGrid1->setCurrentIndex(ADOQuery1->index(0, C::CODVEICULO));
}

std::optional<qint64> TF_ConsultaVeiculo::currentVehicle() const
{
    const QModelIndex current = cxGrid1->currentIndex();
    // The current index may point past the loaded rows, for instance after a refresh; such a row
    // holds no vehicle.
    if (!current.isValid() || current.row() >= ADOQuery1->rowCount())
        return std::nullopt;
    const QVariant id = ADOQuery1->rows().value(current.row(), C::CODVEICULO);
    // A row without a code gives no vehicle, so neither double-click nor Excluir acts on it.
    if (id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

void TF_ConsultaVeiculo::cxGrid1DBBandedTableView1CellDblClick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Set first so that currentVehicle reads the double-clicked row rather than the previous one.
    cxGrid1->setCurrentIndex(index);
    if (const auto id = currentVehicle())
        emit vehicleRequested(*id);
}

void TF_ConsultaVeiculo::cxButton2Click()
{
    // Excluir is switched off while the registration opens for a new vehicle.
    cxButton3->setEnabled(false);
    emit newVehicleRequested();
}

void TF_ConsultaVeiculo::cxButton3Click()
{
    deletaRegistro();
    // Disabled after every attempt, whether it succeeded, was refused or was cancelled; choosing a
    // row enables it again.
    cxButton3->setEnabled(false);
}

void TF_ConsultaVeiculo::deletaRegistro()
{
    const auto id = currentVehicle();
    if (!id)
        return;
    // Row and plate are read before any change, because the refresh below replaces the rows.
    const int row = cxGrid1->currentIndex().row();
    const QString placa = ADOQuery1->rows().value(row, C::PLACA).toString();
    // A vehicle still in use is refused before the question: there is nothing to confirm.
    if (const data::InUse u = store_.uses(*id); u.any()) {
        Messages::warning(inUseText(placa, u), this);
        return;
    }
    if (Messages::show(
            "Atenção !", "Deseja realmente excluir o veiculo ?", ui::Icon::Information, ui::Buttons::OkCancel, this)
        != ui::Answer::Ok)
        return;
    // Checked again with the deletion: a trip may have been saved meanwhile.
    if (const data::InUse u = store_.remove(*id); u.any()) {
        Messages::warning(inUseText(placa, u), this);
        return;
    }
    Messages::show("Confirmação !", "Veiculo Excluido Com Sucesso !", ui::Icon::Information, ui::Buttons::Ok, this);
    // After the refresh, pages are read until the old row position exists or the data runs out.
    // The cursor goes to that same position, or to the last row. Example: row 250 of 260 is
    // deleted and the refresh leaves 200 rows loaded. One fetch brings 259, so the cursor lands on
    // row 250, the vehicle that followed. If 150 remained, it would land on row 149.
    ADOQuery1->refresh();
    while (ADOQuery1->rowCount() <= row && ADOQuery1->canFetchMore())
        ADOQuery1->fetchMore();
    const int rows = ADOQuery1->rowCount();
    if (rows > 0)
        cxGrid1->setCurrentIndex(ADOQuery1->index(std::min(row, rows - 1), C::CODVEICULO));
}

} // namespace tramonel::fleet
