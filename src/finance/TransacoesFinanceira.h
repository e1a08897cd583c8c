#pragma once

#include "data/Database.h"
#include "finance/TransactionStore.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QTableView;
class QToolButton;

namespace tramonel::data {
class QueryModel;
}
namespace tramonel::report {
class PreviewWindow;
struct LaidOutReport;
} // namespace tramonel::report
namespace tramonel::ui {
class DateEdit;
class FooterGridView;
class NumberEdit;
class UpperComboBox;
} // namespace tramonel::ui

namespace tramonel::finance {

class ReportJob;
class TotalsJob;

// The bank book: the transactions of a period, of an operation type, of a branch or
// one by its identifier, with the period's credits, debits and balance under the list;
// the way into the entry screen and the printed report.
class Tf_TransacoesFinanceira : public QDialog {
    Q_OBJECT
public:
    explicit Tf_TransacoesFinanceira(const data::Database& db, QWidget* parent = nullptr);

    // Runs the current listing again (after a save or a deletion).
    void refreshDados();
    // Full identifier of the current row; nothing without one.
    std::optional<qint64> currentId() const;
    const TransactionFilter& filter() const { return filter_; }
    // The sums under the list; they follow the rows (totalsShown()), zero until then.
    const TransactionTotals& totals() const { return totals_; }
    bool totalsPending() const;
    data::QueryModel* transactionList() const { return Q_Lancamento; }
    // The report preview "Imprimir" opened last, while it is open.
    report::PreviewWindow* preview() const;
    // "Imprimir" is building the report.
    bool isPrinting() const;

signals:
    // The report "Imprimir" asked for is shown, or its error was.
    void printFinished();
    // The sums of the current listing are under the list.
    void totalsShown();

    void newRequested();
    void editRequested(qint64 idtransacoes);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildFilters();
    void buildGrid();
    void arrangeColumns();
    void list(const TransactionFilter& filter);
    bool periodo(QDate& from, QDate& to);
    void addReportExport(report::PreviewWindow* preview);
    void showReport(const report::LaidOutReport& pages);
    void showTotals(const TransactionTotals& totals);
    void clearTotals();
    void showTotalsText(const QString& credito, const QString& debito, const QString& saldo);

    // Handlers.
    void FormActivate();
    void ComboBox1Change();
    void Edit1KeyUp();
    void Edit2KeyUp();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();

    data::Database db_;
    TransactionStore store_;
    TransactionFilter filter_;
    TransactionTotals totals_;
    bool listed_ = false;
    data::QueryModel* Q_Lancamento = nullptr;
    QPointer<report::PreviewWindow> preview_;
    ReportJob* job_ = nullptr;
    TotalsJob* sums_ = nullptr;
    QProgressBar* progress_ = nullptr;

    ui::DateEdit* DateTimePicker1 = nullptr;
    ui::DateEdit* DateTimePicker2 = nullptr;
    ui::NumberEdit* Edit1 = nullptr;
    ui::NumberEdit* Edit2 = nullptr;
    ui::UpperComboBox* ComboBox1 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* Label6 = nullptr;
    ui::FooterGridView* DBCtrlGrid1 = nullptr;
    QLabel* lblCredito = nullptr;
    QLabel* lblDebito = nullptr;
    QLabel* lblSaldo = nullptr;
};

} // namespace tramonel::finance
