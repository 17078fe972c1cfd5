#include "Unit1.h"
#include "guarded_application.h"
#include "qt_translations.h"

// Start-up: the application, its one window, and the message loop until the window is closed.
// The program reads no command line or settings, and no file the user has not picked; its title
// comes from the executable.
int main(int argc, char* argv[]) {
    samplestat::GuardedApplication application(argc, argv);
    samplestat::installQtRussianTranslations(application);
    // Lets a desktop shell match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName("io.github.samplestat.SampleStat");
    TForm1 window;
    Form1 = &window;
    window.show();
    return application.exec();
}
