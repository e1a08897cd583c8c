/*
 * Starts the program in one of three modes chosen from the command line. The modes are a report
 * command, a console run that adds a user or backs up or restores the database, and the graphical
 * program. Both non-report modes parse the same options and build connection settings from the
 * user's settings file, with --database applied over them. start opens and upgrades the database,
 * asking again for a PostgreSQL password for as long as the failure is a password one. It then
 * makes sure a first user exists, builds Screens, shows the login and hands over to the event
 * loop.
 */
#include "app/Startup.h"

#include "app/AddUser.h"
#include "app/Backup.h"
#include "app/FirstUser.h"
#include "app/Login.h"
#include "app/Screens.h"
#include "app/Users.h"
#include "data/BrLocale.h"
#include "data/Database.h"
#include "reports/CommandLine.h"
#include "schema/Schema.h"
#include "ui/ButtonKeys.h"
#include "ui/Messages.h"
#include "ui/Modality.h"
#include "ui/PageKeys.h"
#include "ui/Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QStyleFactory>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>

namespace tramonel::app {

namespace {

struct Options {
    QString database;
    QString addUser;
    bool addUserGiven = false;
    QString backup;
    QString restore;
};

// Adding a user, backups and the help text need no display.
bool consoleOnly(int argc, char** argv)
{
    // Prefix comparison, so --add-user=NOME, --backup=ARQUIVO and --restore=ARQUIVO count as well
    // as the separate forms; --help and -h must match whole. Example: "--backup=/tmp/c.db" matches
    // the first 8 characters of "--backup".
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--add-user", 10) == 0 || std::strncmp(argv[i], "--backup", 8) == 0
            || std::strncmp(argv[i], "--restore", 9) == 0 || std::strcmp(argv[i], "--help") == 0
            || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

Options parseOptions(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Tramonel: frota, viagens, abastecimentos e movimento bancário.");
    parser.addHelpOption();
    const QCommandLineOption database("database",
        "Banco de dados desta execução: caminho de um arquivo SQLite ou postgres://usuario@servidor:porta/banco "
        "(a senha vai no arquivo de configurações ou em ~/.pgpass, nunca no endereço).",
        "banco");
    const QCommandLineOption addUser(
        "add-user", "Inclui o usuário NOME ou redefine a sua senha, lida da entrada padrão, e termina.", "NOME");
    const QCommandLineOption backup(
        "backup", "Grava em ARQUIVO uma cópia do banco SQLite, mesmo com o programa em uso, e termina.", "ARQUIVO");
    const QCommandLineOption restore(
        "restore", "Põe a cópia ARQUIVO no lugar do banco SQLite, guardando o atual ao lado, e termina.", "ARQUIVO");
    parser.addOption(database);
    parser.addOption(addUser);
    parser.addOption(backup);
    parser.addOption(restore);
    // process() prints the help or an error and exits the program for --help or an unknown option;
    // help is routed to the console mode so this happens without a display.
    parser.process(app);
    // addUserGiven tells an absent --add-user apart from one given with an empty name; the value
    // alone is empty in both cases.
    return { parser.value(database), parser.value(addUser), parser.isSet(addUser), parser.value(backup),
        parser.value(restore) };
}

data::ConnectionSettings connectionSettings(const Options& o)
{
    // May throw DbError, which both callers catch. The file's settings are the base that
    // --database is applied over.
    const auto base = data::ConnectionSettings::fromFile(data::ConnectionSettings::userSettingsFile());
    return o.database.isEmpty() ? base : data::ConnectionSettings::fromArgument(o.database, base);
}

// Opens and upgrades the database, or says once what was tried and why it failed.
bool openDatabase(const data::ConnectionSettings& settings, data::Database& db, QString& failure)
{
    // Only DbError is caught; any other exception leaves openDatabase. Example: a failed upgrade
    // whose text lacks settings.describe() becomes "Não foi possível preparar o banco de dados
    // (…)" with the description, followed by the original text.
    try {
        db = data::Database::open(settings);
        // Runs on every open, so the schema is current before anything else uses the database.
        schema::migrate(db);
        return true;
    } catch (const data::DbError& e) {
        // Opening and a schema too new name what was tried; other upgrade failures do not.
        failure = e.text().contains(settings.describe())
            ? e.text()
            : QString("Não foi possível preparar o banco de dados (%1).\n\n%2").arg(settings.describe(), e.text());
    }
    return false;
}

// Whether a connection failed for want of the right password (libpq's and the server's
// words, in English or Portuguese).
bool wantsPassword(const data::ConnectionSettings& settings, const QString& failure)
{
    // Other engines never lead to a password prompt, so the loop in start stops at their first
    // failure.
    if (settings.engine != data::Engine::Postgres)
        return false;
    // True when any one phrase appears anywhere in the failure, ignoring case.
    for (const char* words : { "no password supplied", "nenhuma senha fornecida", "password authentication failed",
             "autenticação do tipo senha falhou" })
        if (failure.contains(QString::fromUtf8(words), Qt::CaseInsensitive))
            return true;
    return false;
}

// Asks for the server's password for this run only; false when the user gives up.
bool askPassword(data::ConnectionSettings& settings)
{
    bool ok = false;
    const QString password = QInputDialog::getText(nullptr, "Tramonel",
        QString("Senha do usuário \"%1\" no servidor PostgreSQL %2:").arg(settings.user, settings.host),
        QLineEdit::Password, {}, &ok);
    // Cancel or an empty entry means giving up. The password goes only into this settings object
    // and is not saved.
    if (!ok || password.isEmpty())
        return false;
    settings.password = password;
    return true;
}

int runAddUser(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName("tramonel");
    // Only a QCoreApplication: this mode needs no display.
    const Options o = parseOptions(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    data::ConnectionSettings settings;
    try {
        settings = connectionSettings(o);
    } catch (const data::DbError& e) {
        err << e.text() << "\n";
        // Exit code 2 for settings that cannot be read; every later failure returns 1.
        return 2;
    }
    // A database to restore may not even open: neither option opens or upgrades it first.
    if (!o.backup.isEmpty() || !o.restore.isEmpty())
        return backupCommand(settings, o.backup, o.restore);
    // Reached only when neither --backup nor --restore was given, so those options take precedence
    // over --add-user.
    data::Database db;
    QString failure;
    if (!openDatabase(settings, db, failure)) {
        err << failure << "\n";
        return 1;
    }
    try {
        // Read only after the database has opened, so a bad connection fails without prompting.
        const QString password = readPasswordLine("Senha: ");
        return addUserCommand(db, o.addUser, password, out, err);
    } catch (const data::DbError& e) {
        err << e.text() << "\n";
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
    }
    return 1;
}

// The one box for anything that stops the program before the login shows.
int startupFailed(const QString& text)
{
    // Also written to stderr, so a run from a terminal shows the text there too.
    QTextStream(stderr) << text << "\n";
    ui::Messages::show("Tramonel", text, ui::Icon::Critical);
    return 1;
}

int runGui(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName("tramonel");
    app.setApplicationDisplayName("Tramonel");
    app.setStyle(QStyleFactory::create("Fusion"));
    ui::installButtonKeys();
    ui::installPageKeys();
    ui::installQtTranslations(app);
    QLocale::setDefault(data::brLocale());
    // The login decides when the program ends, not the last window closed.
    app.setQuitOnLastWindowClosed(false);
    const Options o = parseOptions(app);
    data::ConnectionSettings settings;
    try {
        settings = connectionSettings(o);
    } catch (const data::DbError& e) {
        return startupFailed(e.text());
    }
    // The real event loop. start also accepts another loop function and another screen factory.
    return start(settings, [](Screens&) { return QCoreApplication::exec(); });
}

} // namespace

int start(const data::ConnectionSettings& settings, const std::function<int(Screens&)>& eventLoop,
    const ScreensFactory& makeScreens)
{
    data::Database db;
    QString failure;
    data::ConnectionSettings chosen = settings;
    // Loops while the failure is a password one, asking again and retrying with the typed password
    // each time. Example: a PostgreSQL "password authentication failed" shows the prompt, while
    // any SQLite failure goes straight to startupFailed.
    while (!openDatabase(chosen, db, failure)) {
        if (!wantsPassword(chosen, failure))
            return startupFailed(failure);
        // Giving up returns 1 without the error box.
        if (!askPassword(chosen))
            return 1;
    }
    // Built from chosen, which holds any typed password, and kept as a local, so it lives until
    // start returns, after the event loop. Its messages appear as warning boxes.
    const DailyCopy dailyCopy(
        chosen, [](const QString& text) { ui::Messages::show("Tramonel", text, ui::Icon::Warning); });

    std::unique_ptr<Screens> screens;
    try {
        // With no users yet, the first-user dialog must be accepted; cancelling it ends the
        // program with 0.
        if (!hasUsers(db)) {
            FirstUserDialog first(db);
            if (first.exec() != QDialog::Accepted)
                return 0;
        }
        // makeScreens, when given, replaces the default construction. Any std::exception from the
        // dialog or from building the screens is reported with the connection description.
        screens = makeScreens ? makeScreens(db) : std::make_unique<Screens>(db);
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        return startupFailed(QString("Não foi possível iniciar o programa (%1).\n\n%2").arg(chosen.describe(), text));
    }
    // Queued, so quit runs from the event loop after the login's close handling has returned.
    QObject::connect(screens->f_Login(), &Tf_Login::closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    ui::Modality::showModeless(screens->f_Login());
    // screens is destroyed when start returns, after the loop ends, and its destructor deletes the
    // windows.
    return eventLoop(*screens);
}

int run(int argc, char** argv)
{
    // Report commands are checked before any application object is made.
    if (reports::isReportCommand(argc, argv))
        return reports::runReportCommand(argc, argv);
    return consoleOnly(argc, argv) ? runAddUser(argc, argv) : runGui(argc, argv);
}

} // namespace tramonel::app
