/*
 * Loads Qt's Russian catalogue from the Qt library's translations directory and installs it
 * application-wide.
 */
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace samplestat {

bool installQtRussianTranslations(QCoreApplication& application) {
    // Installing takes no ownership, so the parent keeps the translator alive after return and
    // deletes it.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace samplestat
