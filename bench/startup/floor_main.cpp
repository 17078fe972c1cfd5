// The floor's start-up, a program of its own that links Qt alone:
//   startup_floor <memo text>
// startup_bench runs it in a fresh process for each measurement.

#include "floor_window.h"
#include "startup_run.h"

#include <QApplication>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_floor <memo text>\n");
        return 2;
    }
    QApplication application(argc, argv); // plain: none of samplestat's start-up
    samplestat::bench::FloorWindow window(QString::fromUtf8(argv[1]));
    return samplestat::bench::runStartup(application, window);
}
