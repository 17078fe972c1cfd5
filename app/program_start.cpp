#include "program_start.h"

#include "guarded_application.h"
#include "qt_translations.h"

namespace samplestat {

std::unique_ptr<QApplication> startApplication(int& argc, char** argv) {
    auto application = std::make_unique<GuardedApplication>(argc, argv);
    installQtRussianTranslations(*application);
    // Lets a desktop shell match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName("io.github.samplestat.SampleStat");
    return application;
}

} // namespace samplestat
