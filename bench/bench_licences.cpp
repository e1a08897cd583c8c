// bench_licences DATABASE.sqlite [--runs N] [--days N] [--in-place]
//
// The licence-expiry check run after login, and the employee name search, on a copy of
// the database (its schema is brought up to date there, adding the expiry indexes), unless
// --in-place. Prints the median and the slowest of N runs (default 50) and the plan.
#include "data/Database.h"
#include "data/Rows.h"
#include "people/EmployeeStore.h"
#include "people/LicenceStore.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

using namespace tramonel;

namespace {

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

void time(const QString& what, int runs, const std::function<std::size_t()>& work)
{
    std::vector<double> ms;
    std::size_t rows = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        rows = work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    out() << what << ": " << rows << " rows, median " << QString::number(ms[ms.size() / 2], 'f', 2) << " ms, slowest "
          << QString::number(ms.back(), 'f', 2) << " ms (" << runs << " runs)\n";
    out().flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool inPlace = args.removeAll("--in-place") > 0;
    const auto option = [&](const QString& name, int fallback) {
        const int i = int(args.indexOf(name));
        if (i < 0 || i + 1 >= args.size())
            return fallback;
        const int v = args.at(i + 1).toInt();
        args.remove(i, 2);
        return v;
    };
    const int runs = qMax(1, option("--runs", 50));
    const int days = option("--days", 30);
    if (args.size() != 1) {
        QTextStream(stderr) << "uso: bench_licences BANCO.sqlite [--runs N] [--days N] [--in-place]\n";
        return 2;
    }
    QTemporaryDir work;
    QString path = args.first();
    if (!inPlace) {
        const QString copy = work.filePath("bench.sqlite");
        for (const char* suffix : { "", "-wal" })
            if (QFile::exists(path + suffix) && !QFile::copy(path + suffix, copy + suffix)) {
                QTextStream(stderr) << "não foi possível copiar " << path + suffix << "\n";
                return 1;
            }
        path = copy;
    }
    try {
        data::ConnectionSettings s;
        s.engine = data::Engine::Sqlite;
        s.sqlitePath = path;
        const data::Database db = data::Database::open(s);
        schema::migrate(db);
        const QDate today = QDate::currentDate();
        const auto listed = [&db](const data::ListStatement& st) {
            return std::size_t(data::Rows::fetch(db, st.sql, st.params).count());
        };
        out() << "database: " << path << ", " << db.scalar("SELECT COUNT(*) FROM habilitacao").toLongLong()
              << " licences, " << db.scalar("SELECT COUNT(*) FROM funcionario").toLongLong() << " employees\n";
        time(QString("expiring within %1 days").arg(days), runs,
            [&] { return listed(people::LicenceStore::expiringStatement(today, days)); });
        time("name search \"A\"", runs, [&] {
            return listed(people::EmployeeStore::listStatement({ std::nullopt, "A", {} }));
        });
        time("licences of one employee", runs, [&] { return listed(people::LicenceStore::listStatement(7)); });
        const data::Rows plan = data::Rows::fetch(db,
            "EXPLAIN QUERY PLAN SELECT f.nome FROM habilitacao h JOIN funcionario f ON f.matricula = h.codfuncionario"
            " WHERE h.datavencimento < :limite AND NOT EXISTS (SELECT 1 FROM habilitacao n"
            " WHERE n.codfuncionario = h.codfuncionario AND n.datavencimento > h.datavencimento)"
            " ORDER BY h.datavencimento, f.nome",
            { { ":limite", today.addDays(days + 1) } });
        for (const QString& step : plan.texts("detail"))
            out() << "  plan: " << step << "\n";
    } catch (const data::DbError& e) {
        QTextStream(stderr) << e.text() << "\n";
        return 1;
    }
    return 0;
}
