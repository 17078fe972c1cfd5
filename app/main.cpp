#include "Unit1.h"
#include "memory_reserve.h"
#include "program_start.h"

// Start-up: the application, its one window, and the message loop until the window is closed.
// The program reads no command line or settings, and no file the user has not picked; its title
// comes from the executable. The room held back for short moments of memory is taken first, so
// that it is there whatever the window takes.
int main(int argc, char* argv[]) {
    samplestat::holdMemoryReserve();
    const auto application = samplestat::startApplication(argc, argv);
    TForm1 window;
    Form1 = &window;
    samplestat::watchMemoryReserve(window);
    window.show();
    return application->exec();
}
