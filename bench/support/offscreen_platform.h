#pragma once

namespace samplestat::bench {

// The window needs no display to be measured: the benchmarks run it on Qt's offscreen platform
// unless QT_QPA_PLATFORM names another, without the note that platform prints for every box it
// shows. Called before the application is made.
void useOffscreenPlatformUnlessTold();

} // namespace samplestat::bench
