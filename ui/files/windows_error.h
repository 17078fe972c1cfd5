#pragma once

namespace samplestat {

// The system error number (errno) that a Windows error code (GetLastError) stands for, so that
// the window names a failure on Windows in the same Russian words as elsewhere; EIO for a code
// it does not know.
int errorNumberOf(unsigned long windowsError);

// The calling thread's last Windows error, as its error number.
int lastErrorNumber();

} // namespace samplestat
