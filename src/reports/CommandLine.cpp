/*
 * Runs a report from the command line without a window. reportCommand parses the options and picks
 * the report's Runner by name from entries(). It fills a Request and opens the database, migrating
 * its schema first. The Runner reads the rows once, and write either lays them out as PDF pages or
 * hands them to the CSV/XLSX writer. Exit codes are 0 when the file is written, 1 when reading or
 * writing fails, and 2 when the command itself is wrong.
 */
#include "reports/CommandLine.h"

#include "data/BrLocale.h"
#include "data/Database.h"
#include "data/RowsExport.h"
#include "finance/TransactionExport.h"
#include "finance/TransactionReport.h"
#include "report/Layout.h"
#include "report/Paint.h"
#include "reports/RevenueExport.h"
#include "reports/RevenueReport.h"
#include "schema/Schema.h"
#include "upkeep/CostReport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QTextStream>

#include <cstring>
#include <functional>

namespace tramonel::reports {

namespace {

enum class Output { Pdf, Csv, Xlsx };

// What the parsed command asks for: the period, the output file and its kind, and the date the
// stores take as "today".
struct Request {
    RevenuePeriod period;
    QString file;
    Output output = Output::Pdf;
    QDate today;
};

// Writes the report's file; "" when written, else what went wrong.
using Runner = std::function<QString(const data::Database&, const Request&)>;

// The pages as PDF, or the rows as CSV or XLSX; "" when written, else what went wrong.
QString write(const Request& r, const std::function<report::LaidOutReport()>& pages,
    const std::function<QString(const QString& path, data::ExportFormat format)>& rows)
{
    // Only the branch for the chosen output calls its callback, so pages are laid out only for PDF
    // and rows are written only for CSV or XLSX.
    switch (r.output) {
    case Output::Pdf: {
        QString error;
        report::writePdf(pages(), r.file, &error);
        return error;
    }
    case Output::Csv:
        return rows(r.file, data::ExportFormat::Csv);
    case Output::Xlsx:
        return rows(r.file, data::ExportFormat::Xlsx);
    }
    return {};
}

QString runFaturamento(const data::Database& db, const Request& r)
{
    // The rows are read once and both callbacks capture them by reference; write calls them before
    // this function returns.
    const std::vector<RevenueRow> rows = RevenueStore(db).list(r.period, r.today);
    return write(
        r, [&] { return report::layOut(revenueReport(rows, r.period), revenueData(rows, r.period)); },
        [&](const QString& path, data::ExportFormat format) { return writeRevenueRows(rows, path, format); });
}

// The bank report over every branch, bank and account, the period's days whole.
QString runTransacoes(const data::Database& db, const Request& r)
{
    // Both the PDF and the rows writer read through this one filter, so they cover the same days.
    const auto filter = finance::TransactionFilter::period(r.period.de, r.period.ate);
    return write(
        r, [&] { return finance::buildTransactionsReport(db, filter); },
        [&](const QString& path, data::ExportFormat format) {
            return finance::writeTransactionsRows(db, filter, path, format);
        });
}

QString runCustoKm(const data::Database& db, const Request& r)
{
    const std::vector<upkeep::CostRow> rows = upkeep::CostStore(db).list(r.period, r.today);
    return write(
        r, [&] { return report::layOut(upkeep::costReport(rows, r.period), upkeep::costData(rows, r.period)); },
        [&](const QString& path, data::ExportFormat format) { return upkeep::writeCostRows(rows, path, format); });
}

// One entry per report.
struct Entry {
    QString name;
    Runner run;
};

const std::vector<Entry>& entries()
{
    // Built on first use. Its order is the order reportNames returns, and so the order the help
    // text and the "unknown report" message list.
    static const std::vector<Entry> list {
        { "faturamento", runFaturamento },
        { "transacoes", runTransacoes },
        { "custokm", runCustoKm },
    };
    return list;
}

QDate dateOption(const QCommandLineParser& p, const QString& name, QString& problem)
{
    const QDate d = data::parseDate(p.value(name));
    // Only the first bad date is kept. Both dates are evaluated left to right in the braced list,
    // so with both wrong the message names --de.
    if (!d.isValid() && problem.isEmpty())
        problem = QString("--%1 espera uma data no formato dd/mm/aaaa: \"%2\".").arg(name, p.value(name));
    return d;
}

} // namespace

QStringList reportNames()
{
    QStringList names;
    for (const Entry& e : entries())
        names << e.name;
    return names;
}

// Only the first 11 characters are compared, so "--relatorio NOME" and "--relatorio=NOME" both
// count. Whether the name is valid is left to reportCommand.
bool isReportCommand(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--relatorio", 11) == 0)
            return true;
    return false;
}

int reportCommand(const QStringList& arguments, const data::ConnectionSettings& settings, QTextStream& out,
    QTextStream& err, const QDate& today)
{
    QCommandLineParser p;
    const QCommandLineOption relatorio("relatorio", "Relatório a gravar: " + reportNames().join(", ") + ".", "nome");
    const QCommandLineOption de("de", "Data inicial (dd/mm/aaaa).", "data");
    const QCommandLineOption ate("ate", "Data final (dd/mm/aaaa).", "data");
    const QCommandLineOption database("database",
        "Banco de dados: caminho de um arquivo SQLite ou postgres://usuario@servidor:porta/banco.", "banco");
    const QCommandLineOption pdf("pdf", "Grava o relatório em PDF.", "arquivo");
    const QCommandLineOption csv("csv", "Grava as linhas do relatório em CSV.", "arquivo");
    const QCommandLineOption xlsx("xlsx", "Grava as linhas do relatório em XLSX.", "arquivo");
    p.addOptions({ relatorio, de, ate, database, pdf, csv, xlsx });
    // Prints the problem and the synopsis to err; exit code 2 marks a wrong command.
    const auto usage = [&](const QString& problem) {
        err << problem << "\n"
            << "Uso: tramonel --relatorio NOME --de dd/mm/aaaa --ate dd/mm/aaaa [--database BANCO] "
               "(--pdf ARQUIVO | --csv ARQUIVO | --xlsx ARQUIVO)\n";
        err.flush();
        return 2;
    };
    if (!p.parse(arguments))
        return usage(p.errorText());

    const QString name = p.value(relatorio);
    // When --relatorio is absent, the name is empty and matches no entry, so the "unknown report"
    // usage follows.
    const auto entry = std::find_if(entries().begin(), entries().end(), [&](const Entry& e) { return e.name == name; });
    if (entry == entries().end())
        return usage(QString("Relatório desconhecido: \"%1\". Relatórios: %2.").arg(name, reportNames().join(", ")));

    Request r;
    r.today = today;
    int outputs = 0;
    // Each output option that is set is counted, and the last one overwrites r.output and r.file.
    // "--pdf a.pdf --csv b.csv" gives 2 outputs and is refused below.
    for (const auto& [option, kind] :
        { std::pair { &pdf, Output::Pdf }, { &csv, Output::Csv }, { &xlsx, Output::Xlsx } })
        if (p.isSet(*option)) {
            ++outputs;
            r.output = kind;
            r.file = p.value(*option);
        }
    if (outputs != 1 || r.file.isEmpty())
        return usage("Informe um, e só um, arquivo de saída: --pdf, --csv ou --xlsx.");
    if (!p.isSet(de) || !p.isSet(ate))
        return usage("Informe o período com --de e --ate.");
    QString problem;
    r.period = { dateOption(p, "de", problem), dateOption(p, "ate", problem) };
    if (!problem.isEmpty())
        return usage(problem);
    // A reversed period is refused before any connection is opened.
    if (r.period.de > r.period.ate)
        return usage(QString("A data inicial (--de %1) é posterior à data final (--ate %2); nada foi gravado.")
                         .arg(p.value(de), p.value(ate)));

    // The settings file applies unless --database names another database. A bad argument throws
    // DbError and is treated as a usage error, exit 2.
    data::ConnectionSettings chosen = settings;
    try {
        if (p.isSet(database))
            chosen = data::ConnectionSettings::fromArgument(p.value(database), settings);
    } catch (const data::DbError& e) {
        return usage(e.text());
    }
    try {
        const data::Database db = data::Database::open(chosen, QStringLiteral("tramonel-relatorio"));
        schema::migrate(db);
        QString error = entry->run(db, r);
        // Closed through a copy, since db is const. This happens before the runner's error is
        // reported, so the connection closes whether or not the file was written.
        data::Database(db).close();
        if (!error.isEmpty()) {
            err << error << "\n";
            err.flush();
            return 1;
        }
    } catch (const data::DbError& e) {
        err << e.text() << "\n";
        err.flush();
        return 1;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
        err.flush();
        return 1;
    }
    out << QString("Relatório \"%1\" gravado em %2.\n").arg(name, QDir::toNativeSeparators(r.file));
    out.flush();
    return 0;
}

int runReportCommand(int argc, char** argv)
{
    // Nothing is shown: no display is needed, as when the command is scheduled. Fonts and
    // painting need a GUI application, no widget does.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    app.setApplicationName("tramonel");
    // Locale-based formatting in the reports follows brLocale from here on.
    QLocale::setDefault(data::brLocale());
    QTextStream out(stdout);
    QTextStream err(stderr);
    const auto settings = data::ConnectionSettings::fromFile(data::ConnectionSettings::userSettingsFile());
    // today is left at its default, the clock's date.
    return reportCommand(QCoreApplication::arguments(), settings, out, err);
}

} // namespace tramonel::reports
