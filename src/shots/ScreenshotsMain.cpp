// tramonel-screenshots OUTDIR: a PNG of every screen, on a fresh database with demo data.
#include "app/Screens.h"
#include "app/Users.h"
#include "data/BrLocale.h"
#include "data/Database.h"
#include "schema/Schema.h"
#include "schema/demo/DemoData.h"
#include "shots/ShotRegistry.h"
#include "ui/Translations.h"

#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tramonel;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName("tramonel");
    app.setStyle(QStyleFactory::create("Fusion"));
    // Locale and translations are set before any screen is made, so every picture formats and
    // labels the same way.
    QLocale::setDefault(data::brLocale());
    ui::installQtTranslations(app);
    QTextStream err(stderr);
    // Exactly one argument, the output folder, is accepted; anything else exits with 2.
    if (app.arguments().size() != 2) {
        err << "uso: tramonel-screenshots PASTA\n";
        return 2;
    }
    const QString outDir = app.arguments().at(1);
    if (!QDir().mkpath(outDir)) {
        err << "Não foi possível criar a pasta " << outDir << "\n";
        return 1;
    }

    // The database lives in a temporary folder that is removed when tmp goes out of scope, so each
    // run starts from an empty database.
    QTemporaryDir tmp;
    data::ConnectionSettings settings;
    settings.engine = data::Engine::Sqlite;
    settings.sqlitePath = tmp.filePath("screenshots.db");
    try {
        const data::Database db = data::Database::open(settings);
        schema::migrate(db);
        schema::generateDemoData(db, schema::DemoOptions {});
        app::addOrResetUser(db, "ADMIN", "ADMIN");

        app::Screens screens(db);
        const shots::ShotList all = shots::allShots(screens);
        int n = 0;
        for (const shots::Shot& shot : all) {
            // Files are numbered in shot order with two digits. For example, a seventh shot named
            // f_Item gives OUTDIR/07-f_Item.png.
            const QString file = QString("%1/%2-%3.png").arg(outDir).arg(++n, 2, 10, QChar('0')).arg(shot.name);
            // The first picture that fails to save stops the run with exit code 1.
            if (!shot.take(screens).save(file)) {
                err << "Não foi possível gravar " << file << "\n";
                return 1;
            }
            QTextStream(stdout) << file << "\n";
        }
    } catch (const data::DbError& e) {
        // Any DbError thrown inside the try, whether from opening, migrating, seeding or taking a
        // shot, ends the run with 1.
        err << e.text() << "\n";
        return 1;
    }
    return 0;
}
