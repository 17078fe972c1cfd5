#include "Unit1.h"
#include "program_start.h"

// Start-up: the application, its one window, and the message loop until the window is closed.
// The program reads no command line or settings, and no file the user has not picked; its title
// comes from the executable.
int main(int argc, char* argv[]) {
    const auto application = samplestat::startApplication(argc, argv);
    TForm1 window;
    Form1 = &window;
    window.show();
    return application->exec();
}
