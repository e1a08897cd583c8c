/*
 * Lists the fuelings of a chosen period and branch in a grid that is filled a page at a time, with
 * footer totals of litres and amounts summed by the database. The constructor builds a
 * branch-and-period filter with two buttons above the grid. The first activation sets the period
 * to today. "Pesquisar" reads the filter into a FuelingPeriod and reopens the query model with the
 * store's list statement. "Novo Abastecimento" only emits a signal for whoever opens the entry.
 */
#include "fueling/CAbastecimento1.h"

#include "data/QueryModel.h"
#include "ui/Activation.h"
#include "ui/BranchPeriodFilter.h"
#include "ui/FooterGridView.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/QueryTotals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace tramonel::fueling {

using ui::guarded;
using ui::Messages;

namespace {

// Rows read when the list opens and at each scroll past its end.
constexpr int pageRows = 200;

} // namespace

Tf_CAbastecimento1::Tf_CAbastecimento1(const data::Database& db, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ADOConnection1(db)
    , Q_Abastecimento(new data::QueryModel(db, {}, this))
{
    setObjectName("f_CAbastecimento1");
    setWindowTitle("Abastecimento");
    Q_Abastecimento->setObjectName("Q_Abastecimento");
    // Q_Abastecimento is created with an empty statement and reads nothing until consulta opens
    // it; each later fetch brings at most pageRows rows.
    Q_Abastecimento->setPageSize(pageRows);

    auto* page = new QVBoxLayout(this);
    page->addWidget(buildTopRow());
    buildGrid();
    page->addWidget(cxGrid1, 1);
    resize(1200, 640);
    // FormActivate runs on every activation; periodSet_ limits it to setting today's dates once.
    ui::onActivation(this, [this] { FormActivate(); });
}

Tf_CAbastecimento1::~Tf_CAbastecimento1() = default;

QWidget* Tf_CAbastecimento1::buildTopRow()
{
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);

    filter_ = new ui::BranchPeriodFilter(ADOConnection1, ui::BranchPeriodFilter::Period::Dates, row);
    cxButton1 = ui::kit::button(row, "cxButton1", "Pesquisar");
    cxButton2 = ui::kit::button(row, "cxButton2", "Novo Abastecimento");

    h->addWidget(filter_);
    h->addSpacing(12);
    h->addWidget(cxButton1);
    h->addWidget(cxButton2);
    h->addStretch();

    connect(cxButton1, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton1Click(); }); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton2Click(); }); });
    return row;
}

void Tf_CAbastecimento1::buildGrid()
{
    cxGrid1 = new ui::FooterGridView(this);
    cxGrid1->setObjectName("cxGrid1");
    cxGrid1DBTableView1 = cxGrid1->view();
    cxGrid1DBTableView1->setObjectName("cxGrid1DBTableView1");
    // Litres and amounts are summed by the database over the whole period: the list is
    // read in pages.
    auto* totals = new ui::QueryTotals(Q_Abastecimento, { QTDE, VALORTOTAL }, this);
    // The view shows the totals wrapper, not Q_Abastecimento itself, so any index used with the
    // view must come from cxGrid1->model().
    cxGrid1->setModel(totals);
    connect(Q_Abastecimento, &data::QueryModel::fetchFailed, this,
        [this](const QString& text) { Messages::error(text, this); });
    connect(totals, &ui::QueryTotals::sumFailed, this, [this](const QString& text) { Messages::error(text, this); });

    using F = ui::CellFormat;
    // Builds a visible column: the fifth GridColumn field is the hidden flag and the sixth asks
    // for a footer sum, which QTDE and VALORTOTAL set to match the columns QueryTotals sums.
    const auto col = [](int column, const char* title, int width, F format = F::Text, bool sum = false) {
        return ui::GridColumn { column, title, format, width, false, sum };
    };
    // Hidden columns keep the vehicle, fuel, supplier and employee codes in the model, with zero
    // width and no title.
    const auto hidden = [](int column) { return ui::GridColumn { column, {}, F::Text, 0, true, false }; };
    ui::setupGrid(cxGrid1,
        { col(IDABS, "Abs", 60), col(IDVIAGEM, "Viagem", 70), col(CODFILIAL, "Filial", 50),
            col(DATA, "Data", 80, F::DateTime), col(VEICULO, "Veiculo", 180), col(PLACA, "Placa", 75),
            col(HODOMETRO, "Hodometro", 85), col(QTDE, "Qtde", 70, F::Number, true), col(NUMDOC, "Documento", 85),
            col(PAGOADIANTAMENTO, "Pago com Adiantamento", 150), col(VALORTOTAL, "R$ Total", 80, F::Number, true),
            col(COMBUSTIVAL, "Combustivel", 120), col(IDFORNEC, "Cod.Fornec", 80), col(FANTASIA, "Fornecedor", 180),
            col(KML, "Km/l", 60, F::Number), hidden(CODVEICULO), hidden(CODCOMBUSTIVEL), hidden(CODFORNEC),
            hidden(CODFUNC) });
}

// Handlers.

// The first showing starts at today; from then on the period typed stays while the
// screen lives, whatever window the user went to in between.
void Tf_CAbastecimento1::FormActivate()
{
    // std::exchange returns the old flag and leaves it true, so only the first call, made while it
    // was still false, sets both dates to today.
    if (!std::exchange(periodSet_, true))
        filter_->setToday();
}

void Tf_CAbastecimento1::cxButton1Click()
{
    consulta();
}

void Tf_CAbastecimento1::cxButton2Click()
{
    // The list creates no entry itself; whatever listens to newFuelingRequested opens it.
    emit newFuelingRequested();
}

bool Tf_CAbastecimento1::readFilter(FuelingPeriod& period)
{
    // A failed branch read ends the search before the period is filled, and consulta then leaves
    // the grid as it was.
    if (!filter_->readBranch(period.codfilial))
        return false;
    // An empty date selects nothing: the grid comes back empty.
    period.from = filter_->from();
    period.to = filter_->to();
    return true;
}

void Tf_CAbastecimento1::consulta()
{
    FuelingPeriod period;
    if (!readFilter(period))
        return;
    // Reopening replaces whatever the grid showed; a fetch error arrives through fetchFailed and
    // is shown as a message.
    Q_Abastecimento->open(FuelingStore::listStatement(period));
    // Makes the first row current in the IDABS column, taking the index from the view's model so
    // that it belongs to the totals wrapper; an empty result leaves no row current.
    if (Q_Abastecimento->rowCount() > 0)
        cxGrid1DBTableView1->setCurrentIndex(cxGrid1->model()->index(0, IDABS));
}

} // namespace tramonel::fueling
