#include "Unit1.h"
#include "program_start.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

// Start-up: the application, its one window, and the message loop until the window is closed.
// The program reads no command line or settings, and no file the user has not picked; its title
// comes from the executable. Without the memory to start, it says so in one line and ends with
// status 1.
int main(int argc, char* argv[]) {
    std::unique_ptr<QApplication> application;
    std::unique_ptr<TForm1> window;
    try {
        if (!samplestat::hasRoomToStart())
            throw std::bad_alloc();
        application = samplestat::startApplication(argc, argv);
        window = std::make_unique<TForm1>();
    } catch (const std::bad_alloc&) {
        std::fputs(samplestat::NoMemoryToStartMessage, stderr);
        return EXIT_FAILURE;
    }
    Form1 = window.get();
    window->show();
    return application->exec();
}
