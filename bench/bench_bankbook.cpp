// The bank book at full size: its first showing (every transaction, newest first), the list
// opened on a month, on a year and on ten years (first rows on screen, then the sums that
// follow them), and the printed report over one month (rows read, then laid out into pages).
//
//   bench_bankbook DATABASE.sqlite|postgres://user@host:port/db [--runs N] [--report-only]
//
// Nothing is written: the file may be the read-only benchmark database or a copy. The
// "current month" is the last month that has transactions.

#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "data/QueryModel.h"
#include "data/SqlValues.h"
#include "finance/TransacoesFinanceira.h"
#include "finance/TransactionReport.h"
#include "report/Layout.h"
#include "ui/DateEdit.h"
#include "ui/Messages.h"
#include "ui/Modality.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QToolButton>

#include <algorithm>

using namespace tramonel;
using finance::TransactionFilter;

namespace {

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

struct Opening {
    double firstRows = 0; // statement run and first page on screen
    double sums = 0; // then the period's sums under the list, computed off the window's thread
    int rows = 0;
    qint64 total = 0;
};

double elapsedMs(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The window keeps answering while the sums are computed; this waits for them.
Opening waitForSums(finance::Tf_TransacoesFinanceira& book, const QElapsedTimer& t, double firstRows)
{
    while (book.totalsPending())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    Opening o;
    o.firstRows = firstRows;
    o.sums = elapsedMs(t) - firstRows;
    o.rows = book.transactionList()->rowCount();
    o.total = book.totals().rows;
    return o;
}

// As the user does it: the period typed in the date boxes, then "Todos".
Opening openBook(finance::Tf_TransacoesFinanceira& book, const QDate& from, const QDate& to)
{
    book.findChild<ui::DateEdit*>("DateTimePicker1")->setDate(from);
    book.findChild<ui::DateEdit*>("DateTimePicker2")->setDate(to);
    QElapsedTimer t;
    t.start();
    book.findChild<QToolButton*>("SpeedButton1")->click();
    QApplication::processEvents();
    return waitForSums(book, t, elapsedMs(t));
}

// A new window's first showing: every transaction, newest first.
Opening firstShowing(const data::Database& db)
{
    finance::Tf_TransacoesFinanceira book(db);
    QElapsedTimer t;
    t.start();
    book.show();
    QApplication::processEvents();
    const Opening o = waitForSums(book, t, elapsedMs(t));
    book.close();
    return o;
}

void printTimes(const QString& name, const QList<double>& first, const QList<double>& sums, const Opening& o)
{
    out() << QString("  %1 (%2 transactions): first %3 rows %4 ms, sums %5 ms later, together %6 ms\n")
                 .arg(name)
                 .arg(o.total)
                 .arg(o.rows)
                 .arg(median(first), 0, 'f', 1)
                 .arg(median(sums), 0, 'f', 1)
                 .arg(median(first) + median(sums), 0, 'f', 1);
    out().flush();
}

void timeBook(finance::Tf_TransacoesFinanceira& book, const QString& name, const QDate& from, const QDate& to, int runs)
{
    QList<double> first, sums;
    Opening o;
    for (int i = 0; i < runs; ++i) {
        o = openBook(book, from, to);
        first << o.firstRows;
        sums << o.sums;
    }
    printTimes(
        QString("%1 (%2 to %3)").arg(name, from.toString("dd/MM/yyyy"), to.toString("dd/MM/yyyy")), first, sums, o);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out() << "usage: bench_bankbook DATABASE [--runs N]\n";
        return 2;
    }
    const int runs = std::max(1, args.indexOf("--runs") > 0 ? args.value(args.indexOf("--runs") + 1).toInt() : 3);
    const data::ConnectionSettings settings
        = data::ConnectionSettings::fromArgument(args.at(1), data::ConnectionSettings::defaults());
    const data::Database db = data::Database::open(settings);
    ui::Messages::Recorder quiet;
    ui::Modality::setNonBlocking(true);

    const QDate last = data::toDate(db.scalar("SELECT MAX(data) FROM transacoes"));
    const QDate month(last.year(), last.month(), 1);
    const QDate monthEnd = month.addMonths(1).addDays(-1);
    out() << QString("bank book on %1 (%2 transactions), median of %3 runs\n")
                 .arg(settings.describe())
                 .arg(db.scalar("SELECT COUNT(*) FROM transacoes").toLongLong())
                 .arg(runs);

    if (!args.contains("--report-only")) {
        QList<double> first, sums;
        Opening o;
        for (int i = 0; i < runs; ++i) {
            o = firstShowing(db);
            first << o.firstRows;
            sums << o.sums;
        }
        printTimes("first showing, every transaction", first, sums, o);
        finance::Tf_TransacoesFinanceira book(db);
        book.show();
        QApplication::processEvents();
        timeBook(book, "current month", month, monthEnd, runs);
        timeBook(book, "Todos over a year", monthEnd.addYears(-1).addDays(1), monthEnd, runs);
        timeBook(book, "Todos over ten years", QDate(2000, 1, 1), monthEnd, runs);
        book.close();
    }

    QList<double> read, laid;
    int pages = 0;
    int rows = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const report::DataSet data = finance::transactionsReportData(db, TransactionFilter::period(month, monthEnd));
        read << double(t.nsecsElapsed()) / 1e6;
        t.restart();
        const report::LaidOutReport r = report::layOut(finance::transactionsReport(), data);
        laid << double(t.nsecsElapsed()) / 1e6;
        pages = r.pageCount();
        rows = int(data.rows(finance::transactionsSet).size());
    }
    out() << QString("  report over %1 (%2 rows, %3 pages): rows read %4 ms, laid out %5 ms, together %6 ms\n")
                 .arg(month.toString("MM/yyyy"))
                 .arg(rows)
                 .arg(pages)
                 .arg(median(read), 0, 'f', 1)
                 .arg(median(laid), 0, 'f', 1)
                 .arg(median(read) + median(laid), 0, 'f', 1);
    return 0;
}
