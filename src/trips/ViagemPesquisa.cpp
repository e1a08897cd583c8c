/*
 * Lists the trips of a branch and a period, sorts them, and opens or prints the chosen one.
 * Consultar reads the filter and starts TripListJob, whose handlers append pages of rows to
 * ado_Viagem, set the footer totals and report failure or completion. ds_Viagem sorts over that
 * model, and the grid shows the proxy. The selected trip is read back through the proxy by
 * currentTrip, which both the double-click and Imprimir use. A double-click or Nova Viagem only
 * emits a signal, while Imprimir lays out the current trip's statement in a modal preview, closing
 * any earlier one.
 */
#include "trips/ViagemPesquisa.h"

#include "data/BrLocale.h"
#include "report/Layout.h"
#include "report/PreviewWindow.h"
#include "trips/TripListJob.h"
#include "trips/TripStatementReport.h"
#include "ui/Activation.h"
#include "ui/BranchPeriodFilter.h"
#include "ui/DateEdit.h"
#include "ui/FooterGridView.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/Modality.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tramonel::trips {

using M = TripListModel;
using ui::guarded;
using ui::Messages;

Tf_ViagemPesquisa::Tf_ViagemPesquisa(const data::Database& db, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ADOConnection1(db)
    , ado_Viagem(new TripListModel(this))
    , ds_Viagem(new QSortFilterProxyModel(this))
    , job_(new TripListJob(this))
{
    setObjectName("f_ViagemPesquisa");
    setWindowTitle("Viagem");
    ado_Viagem->setObjectName("ado_Viagem");
    ds_Viagem->setObjectName("ds_Viagem");
    ds_Viagem->setSourceModel(ado_Viagem);
    // Sorting reads the model's SortRole rather than the displayed text.
    ds_Viagem->setSortRole(M::SortRole);

    auto* page = new QVBoxLayout(this);
    page->addWidget(buildTopRow());
    buildGrid();
    page->addWidget(cxGrid1, 1);
    resize(1280, 720);
    setWindowState(Qt::WindowMaximized);
    // Each time the window is activated, FormActivate resets the filter through setToday.
    ui::onActivation(this, [this] { FormActivate(); });
}

Tf_ViagemPesquisa::~Tf_ViagemPesquisa() = default;

QWidget* Tf_ViagemPesquisa::buildTopRow()
{
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);

    filter_ = new ui::BranchPeriodFilter(ADOConnection1, ui::BranchPeriodFilter::Period::Dates, row);
    cxButton1 = ui::kit::button(row, "cxButton1", "Consultar");
    cxButton2 = ui::kit::button(row, "cxButton2", "Imprimir");
    cxButton3 = ui::kit::button(row, "cxButton3", "Nova Viagem");
    progress_ = new QProgressBar(row);
    progress_->setObjectName("progress");
    // A range of 0 to 0 makes the bar a busy indicator with no percentage. It stays hidden until
    // setListing shows it.
    progress_->setRange(0, 0);
    progress_->setFormat("Consultando...");
    progress_->setTextVisible(true);
    progress_->setMaximumWidth(160);
    progress_->hide();

    h->addWidget(filter_);
    h->addSpacing(12);
    h->addWidget(cxButton1);
    h->addWidget(cxButton2);
    h->addWidget(cxButton3);
    h->addWidget(progress_);
    h->addStretch();

    connect(cxButton1, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton1Click(); }); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton2Click(); }); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { guarded(this, [this] { cxButton3Click(); }); });
    return row;
}

void Tf_ViagemPesquisa::buildGrid()
{
    cxGrid1 = new ui::FooterGridView(this);
    cxGrid1->setObjectName("cxGrid1");
    cxGrid1->setModel(ds_Viagem);
    QTableView* v = cxGrid1->view();
    cxGrid1DBTableView1 = v;
    v->setObjectName("cxGrid1DBTableView1");
    // Trips without a settlement date first, then by that date. Set before the columns so
    // that their widths leave room for the sort arrow beside each title.
    v->horizontalHeader()->setSortIndicator(M::DATAACERTO, Qt::AscendingOrder);
    v->setSortingEnabled(true);

    using F = ui::CellFormat;
    // The sums come from the database through the model: a long list is read in pages.
    const auto sum = [](int column, int width, bool hidden = false) {
        // The last field marks a column whose footer shows a sum; col leaves it false.
        return ui::GridColumn { column, {}, F::Money, width, hidden, true };
    };
    const auto col = [](int column, F format, int width, bool hidden = false) {
        return ui::GridColumn { column, {}, format, width, hidden, false };
    };
    // CODFUNC, DATAACERTO_1 and TOTALGASTOVIAGEM are set up hidden, the first two with width 0.
    ui::setupGrid(cxGrid1,
        { col(M::IDVIAGEM, F::Text, 70), col(M::CODFILIAL, F::Text, 50), col(M::FANTASIA, F::Text, 130),
            col(M::PLACA, F::Text, 75), col(M::CODFUNC, F::Text, 0, true), col(M::NOME, F::Text, 210),
            col(M::VLFRETE, F::Money, 100), col(M::SITUACAO, F::Text, 70), col(M::DATASAIDA, F::Date, 80),
            col(M::KMSAIDA, F::Number, 85), col(M::DATAENTRADA, F::Date, 85), col(M::KMENTRADA, F::Number, 85),
            col(M::DATAADIANTAMENTO, F::Date, 115), col(M::VALORADIANTAMENTO, F::Money, 120), sum(M::VALORGASTO, 100),
            col(M::DATAACERTO, F::Date, 85), col(M::DATAACERTO_1, F::Date, 0, true), sum(M::TOTALABASTECIMENTO, 145),
            sum(M::TOTALDESPESA, 115), sum(M::TOTALGASTOVIAGEM, 120, true), col(M::OBS, F::Text, 220) });

    // A double-click on any cell asks for the trip of that row.
    connect(v, &QTableView::doubleClicked, this,
        [this](const QModelIndex& index) { guarded(this, [this, index] { cxGrid1DBTableView1CellDblClick(index); }); });
}

// Handlers.

void Tf_ViagemPesquisa::FormActivate()
{
    filter_->setToday();
}

void Tf_ViagemPesquisa::consultaFIlial()
{
    filter_->showBranchName();
}

void Tf_ViagemPesquisa::cxButton1Click()
{
    consulta();
}

// Reads the branch and the period; a bad value is named to the user and nothing runs.
bool Tf_ViagemPesquisa::readFilter(TripPeriod& period)
{
    // The branch is checked first, and the dates are not read when it fails.
    if (!filter_->readBranch(period.codfilial) || !filter_->readDates(false))
        return false;
    period.from = filter_->from();
    period.to = filter_->to();
    return true;
}

void Tf_ViagemPesquisa::consulta()
{
    TripPeriod period;
    if (!readFilter(period))
        return;
    // The model gets the job's fetchMore as its paging source before the job starts, so it can ask
    // this listing for more rows.
    ado_Viagem->startPaged([this] { return job_->fetchMore(); });
    // Consultar stays disabled until ready or failed turns listing off again.
    setListing(true);
    TripListJob::Handlers h;
    h.page = [this](std::vector<TripListRow> rows, bool more) { showPage(std::move(rows), more); };
    h.totals = [this](const TripListTotals& t) { ado_Viagem->setTotals(t); };
    h.failed = [this](const QString& text) { listingFailed(text); };
    h.ready = [this] {
        setListing(false);
        emit listingFinished();
    };
    job_->start(ADOConnection1.settings(), period, std::move(h));
}

void Tf_ViagemPesquisa::showPage(std::vector<TripListRow> rows, bool more)
{
    // The first page is recognised by an empty model, and only then is the first row made current.
    // Later pages therefore leave the user's selection where it is.
    const bool first = ado_Viagem->rowCount() == 0;
    ado_Viagem->appendRows(std::move(rows), more);
    if (first && ds_Viagem->rowCount() > 0)
        cxGrid1DBTableView1->setCurrentIndex(ds_Viagem->index(0, M::IDVIAGEM));
}

void Tf_ViagemPesquisa::consuotaPorcodviagem(const QString& codigo)
{
    // A running paged listing is cancelled, and the list is emptied, before the single trip is
    // looked up.
    job_->cancel();
    setListing(false);
    ado_Viagem->clear();
    guarded(this, [this, &codigo] {
        const std::optional<qint64> id = data::parseWholeNumber(codigo);
        // A code that is not a whole number shows an empty list.
        showRows(id ? listTrip(ADOConnection1, *id) : std::vector<TripListRow> {});
    });
}

void Tf_ViagemPesquisa::showRows(std::vector<TripListRow> rows)
{
    setListing(false);
    ado_Viagem->setRows(std::move(rows));
    // The first row is the current trip, as when a list is opened.
    if (ds_Viagem->rowCount() > 0)
        cxGrid1DBTableView1->setCurrentIndex(ds_Viagem->index(0, M::IDVIAGEM));
    emit listingFinished();
}

void Tf_ViagemPesquisa::listingFailed(const QString& text)
{
    setListing(false);
    Messages::error(text, this);
    emit listingFinished();
}

void Tf_ViagemPesquisa::setListing(bool on)
{
    cxButton1->setEnabled(!on);
    if (!on) {
        progress_->hide();
        return;
    }
    // A listing that takes a while shows that it is working.
    QTimer::singleShot(700, progress_, [this] { progress_->setVisible(job_->isRunning()); });
}

report::PreviewWindow* Tf_ViagemPesquisa::preview() const
{
    return preview_;
}

bool Tf_ViagemPesquisa::isListing() const
{
    return job_->isRunning();
}

const TripListRow* Tf_ViagemPesquisa::currentTrip() const
{
    const QModelIndex current = cxGrid1DBTableView1->currentIndex();
    if (!current.isValid())
        return nullptr;
    const QModelIndex source = ds_Viagem->mapToSource(current);
    // The source row is checked against the model again, since the model's rows may have been
    // cleared or replaced. The returned pointer refers into the model's rows.
    if (!source.isValid() || source.row() >= ado_Viagem->rowCount())
        return nullptr;
    return &ado_Viagem->row(source.row());
}

void Tf_ViagemPesquisa::cxGrid1DBTableView1CellDblClick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The clicked cell becomes current first, because currentTrip reads the current index.
    cxGrid1DBTableView1->setCurrentIndex(index);
    const TripListRow* trip = currentTrip();
    if (!trip)
        return;
    emit tripRequested(trip->idviagem);
}

void Tf_ViagemPesquisa::cxButton3Click()
{
    emit newTripRequested();
}

void Tf_ViagemPesquisa::cxButton2Click()
{
    const TripListRow* trip = currentTrip();
    if (!trip) {
        Messages::warning("Não foi encontrado registro !", this);
        return;
    }
    // The report definition is built once, on the first print, and reused afterwards.
    static const report::Report pp_print = tripStatementReport();
    const TripStatement statement = loadTripStatement(ADOConnection1, trip->idviagem);
    report::LaidOutReport pages = report::layOut(pp_print, tripStatementData(statement));
    // With no header the statement's document name is left as laid out.
    if (statement.header)
        pages.documentName = statementTitle(statement.header->idviagemformatado);
    // Only one statement preview is open at a time: the earlier one is closed before the new one
    // is made.
    if (preview_)
        preview_->close();
    auto* p = new report::PreviewWindow(std::move(pages), this);
    p->setObjectName("pp_print");
    // The preview window deletes itself when closed.
    p->setAttribute(Qt::WA_DeleteOnClose);
    preview_ = p;
    ui::Modality::showModal(p);
}

} // namespace tramonel::trips
