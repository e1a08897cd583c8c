/*
 * Runs the bank book dialog: a header, a filter bar, action buttons, a paged transaction grid and
 * a line of sums. Every filter handler goes through list(). That stores the filter, reopens the
 * query and arranges the columns. It then sums at once, or hands the summing to TotalsJob, whose
 * ready() and failed() land in showTotals() and clearTotals(). "Imprimir" gives filter_ to
 * ReportJob, and its result opens a preview with an export button. Edit and new only emit signals.
 * A deletion goes through store_ and then refreshDados() reruns the current listing.
 */
#include "finance/TransacoesFinanceira.h"

#include "data/BrLocale.h"
#include "data/Cursor.h"
#include "data/QueryModel.h"
#include "finance/BankBookColumns.h"
#include "finance/ReportJob.h"
#include "finance/TitledModel.h"
#include "finance/TotalsJob.h"
#include "finance/TransactionReport.h"
#include "report/PreviewWindow.h"
#include "ui/Borderless.h"
#include "ui/DateEdit.h"
#include "ui/FooterGridView.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/Modality.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace tramonel::finance {

using ui::guarded;
using ui::Messages;

namespace {

using namespace bankbook;

QToolButton* flatButton(QWidget* parent, const char* name, const QString& text)
{
    // Flat text-only button with a minimum width of 80; Label6 lowers that width again.
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(80);
    return b;
}

// A filter box for table.column: a whole number, its placeholder naming it as warnings do.
ui::NumberEdit* filterBox(QWidget* parent, const char* name, const QString& field, const QString& column)
{
    ui::NumberEdit* box = ui::kit::whole(parent, name, field, "transacoes", column);
    box->setMinimumWidth(110);
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->setPlaceholderText(field);
    return box;
}

// The whole number typed in a filter box; the box's own warning when it holds none.
std::optional<qint64> typedNumber(const ui::NumberEdit* box, QWidget* parent)
{
    if (const QString problem = box->check(); !problem.isEmpty()) {
        Messages::warning(problem, parent);
        return std::nullopt;
    }
    // Reached only when check() found nothing wrong.
    return box->wholeValue();
}

} // namespace

Tf_TransacoesFinanceira::Tf_TransacoesFinanceira(const data::Database& db, QWidget* parent)
    : QDialog(parent)
    , db_(db)
    , store_(db)
    , Q_Lancamento(new data::QueryModel(db, {}, this))
    , job_(new ReportJob(this))
    , sums_(new TotalsJob(this))
{
    setObjectName("f_TransacoesFinanceira");
    Q_Lancamento->setObjectName("Q_Lancamento");
    // Millions of rows: read a page at a time as the list scrolls.
    Q_Lancamento->setPageSize(200);
    // Pages are read as the view scrolls, outside any handler, so their errors arrive through this
    // signal.
    connect(Q_Lancamento, &data::QueryModel::fetchFailed, this, [this](const QString& t) { Messages::error(t, this); });

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(frame);
    // buildHeader() creates Label6 and buildFilters() creates the filter widgets and progress_.
    // The connections further down need all of these to exist.
    QWidget* header = buildHeader();
    column->addWidget(header);
    column->addWidget(buildFilters());

    SpeedButton2 = flatButton(frame, "SpeedButton2", "Editar");
    SpeedButton4 = flatButton(frame, "SpeedButton4", "Excluir");
    SpeedButton5 = flatButton(frame, "SpeedButton5", "Novo");
    auto* actions = new QHBoxLayout;
    actions->addWidget(SpeedButton2);
    actions->addStretch();
    actions->addWidget(SpeedButton4);
    actions->addStretch();
    actions->addWidget(SpeedButton5);
    column->addLayout(actions);

    // Creates DBCtrlGrid1, which is added to the column on the next line.
    buildGrid();
    column->addWidget(DBCtrlGrid1, 1);

    lblCredito = new QLabel(frame);
    lblCredito->setObjectName("lblCredito");
    lblDebito = new QLabel(frame);
    lblDebito->setObjectName("lblDebito");
    lblSaldo = new QLabel(frame);
    lblSaldo->setObjectName("lblSaldo");
    auto* sums = new QHBoxLayout;
    sums->addStretch();
    for (QLabel* l : { lblCredito, lblDebito, lblSaldo }) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        sums->addSpacing(24);
        sums->addWidget(l);
    }
    column->addLayout(sums);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    new ui::BorderlessHandling(this);
    resize(1100, 620);

    // Each click handler runs through guarded() with this window as its parent.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { guarded(this, [this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { guarded(this, [this] { SpeedButton2Click(); }); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { guarded(this, [this] { SpeedButton4Click(); }); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { guarded(this, [this] { SpeedButton5Click(); }); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { guarded(this, [this] { SpeedButton6Click(); }); });
    connect(Label6, &QToolButton::clicked, this, &QWidget::close);
    // Runs for both outcomes of a print: "Imprimir" is enabled again and the progress bar hidden
    // before the preview or the error appears.
    const auto printed = [this] {
        SpeedButton6->setEnabled(true);
        progress_->hide();
    };
    connect(job_, &ReportJob::ready, this, [this, printed](const report::LaidOutReport& pages) {
        printed();
        // printFinished is emitted after showReport() returns, even when it fails inside
        // guarded().
        guarded(this, [&] { showReport(pages); });
        emit printFinished();
    });
    connect(job_, &ReportJob::failed, this, [this, printed](const QString& text) {
        printed();
        Messages::error(text, this);
        emit printFinished();
    });
    // Only the latest generation of sums reaches this slot; superseded ones are dropped by
    // TotalsJob.
    connect(sums_, &TotalsJob::ready, this, &Tf_TransacoesFinanceira::showTotals);
    connect(sums_, &TotalsJob::failed, this, [this](const QString& text) {
        // A failure clears the labels left at "calculando…".
        clearTotals();
        Messages::error(text, this);
    });
    // textEdited fires only when the user types, so the clear() calls in SpeedButton1Click() do
    // not list again.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { guarded(this, [this] { Edit1KeyUp(); }); });
    connect(Edit2, &QLineEdit::textEdited, this, [this] { guarded(this, [this] { Edit2KeyUp(); }); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Index -1 means no item is chosen, so there is no operation type to filter by.
        if (i >= 0)
            guarded(this, [this] { ComboBox1Change(); });
    });
}

QWidget* Tf_TransacoesFinanceira::buildHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName("Panel1");
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, QColor(28, 78, 138));
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::ButtonText, Qt::white);
    header->setPalette(pal);
    auto* h = new QHBoxLayout(header);
    auto* product = new QLabel("Tramonel", header);
    product->setObjectName("Label1");
    QFont big = product->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    product->setFont(big);
    auto* caption = new QLabel("Transações Financeira Bancarias", header);
    caption->setObjectName("Label2");
    // The close "X" is a flat button; its minimum width is reset so it stays narrow.
    Label6 = flatButton(header, "Label6", "X");
    Label6->setMinimumWidth(0);
    Label6->setToolTip("Fechar");
    Label6->setCursor(Qt::PointingHandCursor);
    QFont bold = Label6->font();
    bold.setBold(true);
    Label6->setFont(bold);
    h->addWidget(product);
    h->addSpacing(16);
    h->addWidget(caption);
    h->addStretch();
    h->addWidget(Label6, 0, Qt::AlignTop);
    return header;
}

QWidget* Tf_TransacoesFinanceira::buildFilters()
{
    auto* bar = new QWidget(this);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 0, 0, 0);
    DateTimePicker1 = ui::kit::date(bar, "DateTimePicker1", "Data Inicial");
    DateTimePicker2 = ui::kit::date(bar, "DateTimePicker2", "Data Final");
    Edit1 = filterBox(bar, "Edit1", "Transação", "idtransacoes");
    Edit2 = filterBox(bar, "Edit2", "Fantasia Filial", "filial");
    ComboBox1 = ui::kit::combo(bar, "ComboBox1");
    ComboBox1->setMinimumWidth(230);
    ComboBox1->lineEdit()->setPlaceholderText("Tipo Operação");
    SpeedButton6 = flatButton(bar, "SpeedButton6", "Imprimir");
    SpeedButton1 = flatButton(bar, "SpeedButton1", "Todos");
    auto* periodo = new QLabel("Periodo:", bar);
    periodo->setBuddy(DateTimePicker1);
    h->addWidget(periodo);
    h->addWidget(DateTimePicker1);
    h->addWidget(DateTimePicker2);
    h->addWidget(Edit1);
    h->addWidget(Edit2);
    h->addWidget(ComboBox1);
    h->addWidget(SpeedButton6);
    h->addWidget(SpeedButton1);
    progress_ = new QProgressBar(bar);
    progress_->setObjectName("progress");
    // A 0..0 range makes the bar a busy indicator with no percentage.
    progress_->setRange(0, 0);
    progress_->setFormat("Gerando o relatório...");
    progress_->setTextVisible(true);
    progress_->setMaximumWidth(180);
    // Shown only when a print is still running 700 ms after it starts.
    progress_->hide();
    h->addWidget(progress_);
    h->addStretch();
    return bar;
}

void Tf_TransacoesFinanceira::buildGrid()
{
    DBCtrlGrid1 = new ui::FooterGridView(this);
    DBCtrlGrid1->setObjectName("DBCtrlGrid1");
    // Sits between grid and query so the grid's column titles replace the query's field names.
    auto* titled = new TitledModel(this);
    titled->setSourceModel(Q_Lancamento);
    DBCtrlGrid1->setModel(titled);
    DBCtrlGrid1->view()->setObjectName("DBCtrlGrid1View");
    using F = ui::CellFormat;
    QList<ui::GridColumn> columns;
    // Every column first gets a default entry, so columns not named below still have one.
    for (int c = 0; c < ColumnCount; ++c)
        columns << ui::GridColumn { c, {}, F::Text, 0, true, false };
    columns[IDTRANSACOES] = { IDTRANSACOES, "ID", F::Text, 110 };
    columns[FILIAL] = { FILIAL, "Filial", F::Text, 50 };
    columns[DATA] = { DATA, "Movimentação", F::DateTime, 150 };
    columns[TIPOOPERACAO] = { TIPOOPERACAO, "Op", F::Text, 230 };
    columns[CONTA] = { CONTA, "Conta", F::Text, 200 };
    columns[DESTINATARIO] = { DESTINATARIO, "Destino", F::Text, 300 };
    columns[VALOR] = { VALOR, "R$ Valor", F::Number, 110 };
    // Kept for the export, hidden on screen.
    columns[CREDITO] = { CREDITO, "Credito", F::Number, 0, true };
    columns[DEBITO] = { DEBITO, "Debito", F::Number, 0, true };
    ui::setupGrid(DBCtrlGrid1, columns);
    // The totals stand under the list in their own line.
    DBCtrlGrid1->footer()->hide();
    // A double-click does what "Editar" does.
    connect(DBCtrlGrid1->view(), &QTableView::doubleClicked, this,
        [this] { guarded(this, [this] { SpeedButton2Click(); }); });
}

report::PreviewWindow* Tf_TransacoesFinanceira::preview() const
{
    return preview_;
}

// In the order of the headings: ID, Filial, Movimentação, Op, Conta, Destino, R$ Valor. A new
// statement resets the columns, so this follows every opening.
void Tf_TransacoesFinanceira::arrangeColumns()
{
    QHeaderView* header = DBCtrlGrid1->view()->horizontalHeader();
    const int order[] = { IDTRANSACOES, FILIAL, DATA, TIPOOPERACAO, CONTA, DESTINATARIO, VALOR };
    // Before a statement has given the header all its columns, nothing is moved.
    if (header->count() < ColumnCount)
        return;
    // Sections are placed from left to right. Moving one from visual index k ≥ i to i shifts only
    // the sections at i..k-1, so those already placed at 0..i-1 stay put.
    for (int i = 0; i < int(std::size(order)); ++i)
        if (header->visualIndex(order[i]) != i)
            header->moveSection(header->visualIndex(order[i]), i);
}

void Tf_TransacoesFinanceira::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on every showing, so the period is reset each time the dialog appears.
    guarded(this, [this] { FormActivate(); });
}

// Handlers.

void Tf_TransacoesFinanceira::FormActivate()
{
    const QDate today = QDate::currentDate();
    // On the 17th, for example, the period runs from the 1st to the 17th.
    DateTimePicker1->setDate(QDate(today.year(), today.month(), 1));
    DateTimePicker2->setDate(today);
    {
        // Blocked so that refilling the operation types does not trigger ComboBox1Change() and a
        // listing.
        const QSignalBlocker block(ComboBox1);
        ComboBox1->setItems(store_.operationNames());
    }
    // The first showing lists every transaction, newest first; later ones keep the last
    // listing.
    if (!listed_)
        list(TransactionFilter::everything());
}

bool Tf_TransacoesFinanceira::periodo(QDate& from, QDate& to)
{
    for (ui::DateEdit* box : { DateTimePicker1, DateTimePicker2 }) {
        QString problem = box->check();
        // An empty box that check() accepts is still refused, with a message naming the field.
        if (problem.isEmpty() && box->isEmpty())
            problem = QString("O campo %1 não contém uma data válida.").arg(box->fieldName());
        if (!problem.isEmpty()) {
            Messages::warning(problem, this);
            // The first box with a problem gets the warning and the focus; the second is not
            // checked.
            box->setFocus();
            return false;
        }
    }
    from = DateTimePicker1->date();
    to = DateTimePicker2->date();
    return true;
}

void Tf_TransacoesFinanceira::list(const TransactionFilter& filter)
{
    // Stored even when the opening below throws, so refreshDados() and "Imprimir" use this filter.
    filter_ = filter;
    listed_ = true;
    totals_ = {};
    // Cancels sums still on their way, so a previous listing's totals arriving late are dropped.
    sums_->cancel();
    try {
        Q_Lancamento->open(TransactionStore::listStatement(filter));
        arrangeColumns();
    } catch (...) {
        clearTotals();
        // The labels are cleared and the error goes up to the guarded caller.
        throw;
    }
    if (Q_Lancamento->rowCount() > 0)
        DBCtrlGrid1->view()->setCurrentIndex(DBCtrlGrid1->model()->index(0, IDTRANSACOES));
    // The sums of years of rows take the database seconds: they follow the rows. A
    // database only this connection can see is summed here.
    if (!data::Cursor::available(db_)) {
        showTotals(store_.totals(filter));
        return;
    }
    const QString pending = QStringLiteral("calculando…");
    // All three labels read "calculando…" until the sums arrive or fail.
    showTotalsText(pending, pending, pending);
    sums_->start(db_.settings(), filter);
}

void Tf_TransacoesFinanceira::showTotals(const TransactionTotals& totals)
{
    totals_ = totals;
    showTotalsText(
        data::formatNumber(totals.credito), data::formatNumber(totals.debito), data::formatNumber(totals.saldo));
    // Emitted after totals_ and the labels are both updated.
    emit totalsShown();
}

void Tf_TransacoesFinanceira::showTotalsText(const QString& credito, const QString& debito, const QString& saldo)
{
    lblCredito->setText("Créditos: " + credito);
    lblDebito->setText("Débitos: " + debito);
    lblSaldo->setText("Saldo: " + saldo);
}

void Tf_TransacoesFinanceira::clearTotals()
{
    for (QLabel* l : { lblCredito, lblDebito, lblSaldo })
        l->clear();
}

bool Tf_TransacoesFinanceira::totalsPending() const
{
    return sums_->isRunning();
}

void Tf_TransacoesFinanceira::refreshDados()
{
    // Read before list(), which reopens the query and makes row 0 current.
    const std::optional<qint64> current = currentId();
    list(filter_);
    if (!current)
        return;
    // The row that was current stays current when it is among the rows read.
    for (int r = 0; r < Q_Lancamento->rowCount(); ++r)
        if (Q_Lancamento->value(r, "idtransacao").toLongLong() == *current) {
            DBCtrlGrid1->view()->setCurrentIndex(DBCtrlGrid1->model()->index(r, IDTRANSACOES));
            break;
        }
}

std::optional<qint64> Tf_TransacoesFinanceira::currentId() const
{
    const QModelIndex i = DBCtrlGrid1->view()->currentIndex();
    // An index left over from a larger listing may point past the rows now read.
    if (!i.isValid() || i.row() >= Q_Lancamento->rowCount())
        return std::nullopt;
    return Q_Lancamento->value(i.row(), "idtransacao").toLongLong();
}

void Tf_TransacoesFinanceira::SpeedButton1Click()
{
    QDate from, to;
    if (!periodo(from, to))
        return;
    // Listed before the other filters are cleared, so if list() throws the boxes keep their text.
    list(TransactionFilter::period(from, to));
    // Blocked so that resetting the combo to -1 does not start ComboBox1Change().
    const QSignalBlocker b1(ComboBox1);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->clearEditText();
    Edit1->clear();
    Edit2->clear();
}

void Tf_TransacoesFinanceira::ComboBox1Change()
{
    QDate from, to;
    if (!periodo(from, to))
        return;
    // The combo's text is passed as the operation type.
    list(TransactionFilter::operationType(from, to, ComboBox1->currentText()));
}

void Tf_TransacoesFinanceira::Edit1KeyUp()
{
    if (Edit1->text().trimmed().isEmpty()) {
        SpeedButton1Click();
        return;
    }
    // A number that is not valid only raises the warning; the listing stays as it was.
    if (const auto id = typedNumber(Edit1, this))
        list(TransactionFilter::identifier(*id));
}

void Tf_TransacoesFinanceira::Edit2KeyUp()
{
    if (Edit2->text().trimmed().isEmpty()) {
        SpeedButton1Click();
        return;
    }
    if (const auto code = typedNumber(Edit2, this))
        list(TransactionFilter::branch(*code));
}

void Tf_TransacoesFinanceira::SpeedButton5Click()
{
    // Only emitted: whoever receives it opens the entry screen.
    emit newRequested();
}

void Tf_TransacoesFinanceira::SpeedButton2Click()
{
    if (const auto id = currentId())
        emit editRequested(*id);
}

void Tf_TransacoesFinanceira::SpeedButton4Click()
{
    const auto id = currentId();
    if (!id)
        return;
    // Any answer other than Ok leaves the transaction in place.
    if (Messages::show(
            "Atenção !", "Deseja realmente excluir a transação ?", ui::Icon::Information, ui::Buttons::OkCancel, this)
        != ui::Answer::Ok)
        return;
    store_.remove(*id);
    Messages::show("Tramonel", "Transação Excluido com Sucesso !", ui::Icon::Information, ui::Buttons::Ok, this);
    // The deleted id is no longer among the rows, so the row list() made current stays current.
    refreshDados();
}

bool Tf_TransacoesFinanceira::isPrinting() const
{
    return job_->isRunning();
}

// A month's report runs to hundreds of pages: it is built off the window's thread.
void Tf_TransacoesFinanceira::SpeedButton6Click()
{
    // false while a report is still being built, so a second click does nothing.
    if (!job_->start(db_.settings(), filter_))
        return;
    SpeedButton6->setEnabled(false);
    // A report done within 700 ms never shows the bar. progress_ is the context, so the timer is
    // dropped if the bar is destroyed.
    QTimer::singleShot(700, progress_, [this] { progress_->setVisible(job_->isRunning()); });
}

void Tf_TransacoesFinanceira::showReport(const report::LaidOutReport& pages)
{
    // preview_ is a QPointer, so it is null once the earlier preview has closed and deleted
    // itself.
    if (preview_)
        preview_->close();
    auto* p = new report::PreviewWindow(pages, this);
    p->setObjectName("ppReport1");
    // Deleted when closed, which clears preview_.
    p->setAttribute(Qt::WA_DeleteOnClose);
    addReportExport(p);
    preview_ = p;
    ui::Modality::showModal(p);
}

// "Exportar…" beside the preview's own buttons: the report's rows, in its order, to
// XLSX or CSV.
void Tf_TransacoesFinanceira::addReportExport(report::PreviewWindow* preview)
{
    // The export rows use filter_ as it stands when the preview opens. The model is a child of the
    // preview, so it goes with it.
    auto* rows = new data::QueryModel(db_, TransactionStore::reportStatement(filter_), preview);
    rows->setObjectName("ppDBPipeline1");
    rows->setPageSize(1000);
    auto* button = new QPushButton("Exportar…", preview);
    button->setObjectName("exportar");
    button->setAutoDefault(false);
    // The preview is the connection's context, so the connection ends when the preview is deleted.
    connect(button, &QPushButton::clicked, preview, [this, preview, rows] {
        guarded(this, [&] {
            // The statement is opened on the first export only and reused by later clicks.
            if (!rows->isActive())
                rows->open();
            ui::exportRows(preview, [rows](const QString& path, data::ExportFormat format) {
                // The result of writeRows() is what exportRows() receives for this path and
                // format.
                return data::writeRows(rows, data::exportColumns(rows->columns()), path, format);
            });
        });
    });
    // Beside "Salvar PDF" in the preview's tool bar.
    if (QPushButton* save = preview->savePdfButton(); save && save->parentWidget())
        if (auto* row = qobject_cast<QBoxLayout*>(save->parentWidget()->layout()))
            row->insertWidget(row->indexOf(save) + 1, button);
}

} // namespace tramonel::finance
