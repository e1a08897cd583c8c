/*
 * Installs Qt's own Brazilian Portuguese texts in the application, whatever the system locale, and
 * deletes the translator when the file does not load or cannot be installed.
 */
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tramonel::ui {

bool installQtTranslations(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    // The locale is fixed rather than read from the system, so the texts match the program's own
    // language on any machine.
    const bool loaded = translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!loaded || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace tramonel::ui
