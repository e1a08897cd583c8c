// Start-up at full size: the time from process start until the login window is painted,
// through the program's own start-up (settings, opening, schema check, every screen),
// with the resident memory at that moment; then the bank-transaction list: opening it,
// its first rows on screen, scrolling through more of it, and its footer sums.
//
//   bench_startup DATABASE.sqlite|postgres://user@host:port/db [--runs N] [--in-place] [--read-all]
//
// A file is copied into a temporary folder first (start-up may upgrade its schema),
// unless --in-place; a PostgreSQL database is used as it is. A database without users gets one, so the login is what
// shows.
// --read-all also times the list read whole, as it was before it was read by pages.
// Each run is a fresh process, timed from just before it is started.

#include "app/Startup.h"
#include "app/Users.h"
#include "data/ConnectionSettings.h"
#include "data/DataModule.h"
#include "data/Database.h"
#include "data/Rows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>

using namespace tramonel;

namespace {

qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double msSince(qint64 startNs)
{
    return double(monotonicNs() - startNs) / 1e6;
}

// "VmRSS" or "VmHWM" of this process, in MB.
double memoryMb(const char* field)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(std::strlen(field) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

void printMemory(const char* when)
{
    out() << QString("  %1: VmRSS %2 MB, VmHWM %3 MB\n")
                 .arg(when)
                 .arg(memoryMb("VmRSS:"), 0, 'f', 1)
                 .arg(memoryMb("VmHWM:"), 0, 'f', 1);
    out().flush();
}

data::ConnectionSettings settingsFor(const QString& database)
{
    return data::ConnectionSettings::fromArgument(database, data::ConnectionSettings::defaults());
}

// ---- the measured process ----

qint64 processStartNs = 0;
QString databasePath;
bool readAll = false;

void measureList()
{
    data::Database db = data::Database::open(settingsFor(databasePath), "bench-list");
    {
        data::TDataModule1 dm(db);
        QElapsedTimer t;
        t.start();
        data::QueryModel& list = dm.Q_Lancamento();
        out() << QString("  bank transactions, first %1 rows read: %2 ms\n")
                     .arg(list.rowCount())
                     .arg(t.nsecsElapsed() / 1e6, 0, 'f', 1);

        QTableView view;
        view.resize(1000, 700);
        t.restart();
        view.setModel(&list);
        view.show();
        QCoreApplication::processEvents();
        view.viewport()->repaint();
        out() << QString("  bank transactions on screen: %1 ms\n").arg(t.nsecsElapsed() / 1e6, 0, 'f', 1);

        t.restart();
        while (list.rowCount() < 10000 && list.canFetchMore()) {
            view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
        }
        out() << QString("  scrolled to row %1: %2 ms\n").arg(list.rowCount()).arg(t.nsecsElapsed() / 1e6, 0, 'f', 1);
        printMemory("memory after scrolling");

        const QList<int> money { list.fieldIndex("credito"), list.fieldIndex("debito") };
        t.restart();
        const QList<double> sums = list.sums(money);
        out() << QString("  footer sums over every transaction (credit %1, debit %2): %3 ms\n")
                     .arg(sums.value(0), 0, 'f', 2)
                     .arg(sums.value(1), 0, 'f', 2)
                     .arg(t.nsecsElapsed() / 1e6, 0, 'f', 1);

        if (readAll) {
            t.restart();
            const data::Rows all = data::Rows::fetch(db, data::TDataModule1::transactionListSql());
            out() << QString("  the same list read whole: %1 rows in %2 ms\n")
                         .arg(all.count())
                         .arg(t.nsecsElapsed() / 1e6, 0, 'f', 1);
            printMemory("memory with the whole list read");
        }
    }
    db.close();
}

// Watches for the login's first paint, measures, then ends the program.
class Probe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!done_ && event->type() == QEvent::Paint && watched->objectName() == "f_Login") {
            done_ = true;
            out() << QString("  start to login shown: %1 ms\n").arg(msSince(processStartNs), 0, 'f', 1);
            printMemory("memory at login");
            QTimer::singleShot(0, [] {
                try {
                    measureList();
                } catch (const data::DbError& e) {
                    out() << "  bank transaction list failed: " << e.text() << "\n";
                }
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

void installProbe()
{
    qApp->installEventFilter(new Probe(qApp));
}

int measured(int argc, char** argv)
{
    // bench_startup --measured START_NS DATABASE [--read-all]
    processStartNs = QByteArray(argv[2]).toLongLong();
    databasePath = QString::fromLocal8Bit(argv[3]);
    readAll = argc > 4 && std::strcmp(argv[4], "--read-all") == 0;
    qAddPreRoutine(installProbe);
    char* args[] = { argv[0], const_cast<char*>("--database"), argv[3], nullptr };
    return app::run(3, args);
}

// ---- the driver ----

void ensureUser(const QString& database)
{
    data::Database db = data::Database::open(settingsFor(database), "bench-setup");
    if (!db.handle().tables().contains("usuario")) {
        db.close();
        return; // a new database: start-up will ask for a first user instead
    }
    if (!app::hasUsers(db))
        app::addOrResetUser(db, "BENCH", "BENCH");
    db.close();
}

int drive(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool inPlace = args.removeAll("--in-place") > 0;
    const bool all = args.removeAll("--read-all") > 0;
    int runs = 1;
    if (const int i = int(args.indexOf("--runs")); i >= 0 && i + 1 < args.size()) {
        runs = qMax(1, args.at(i + 1).toInt());
        args.remove(i, 2);
    }
    if (args.size() != 1) {
        QTextStream(stderr) << "uso: bench_startup BANCO.sqlite [--runs N] [--in-place] [--read-all]\n";
        return 2;
    }
    QTemporaryDir work;
    QString path = args.first();
    if (!inPlace && !path.startsWith("postgres://")) {
        const QString copy = work.filePath("bench.sqlite");
        for (const char* suffix : { "", "-wal" })
            if (QFile::exists(path + suffix) && !QFile::copy(path + suffix, copy + suffix)) {
                QTextStream(stderr) << "não foi possível copiar " << path + suffix << "\n";
                return 1;
            }
        path = copy;
    }
    try {
        ensureUser(path);
    } catch (const data::DbError& e) {
        QTextStream(stderr) << e.text() << "\n";
        return 1;
    }

    out() << "database: " << path << (path == args.first() ? QString() : QString(" (copy of %1)").arg(args.first()))
          << "\n";
    out().flush();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    // The program's settings and log go to the temporary folder, not the user's own.
    env.insert("XDG_CONFIG_HOME", work.filePath("config"));
    env.insert("XDG_DATA_HOME", work.filePath("data"));
    for (int run = 1; run <= runs; ++run) {
        out() << "run " << run << ":\n";
        out().flush();
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        QStringList childArgs { "--measured", QString::number(monotonicNs()), path };
        if (all)
            childArgs << "--read-all";
        child.start(QCoreApplication::applicationFilePath(), childArgs);
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            QTextStream(stderr) << "the measured process failed (" << child.exitCode() << ")\n";
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--measured") == 0)
        return measured(argc, argv);
    return drive(argc, argv);
}
