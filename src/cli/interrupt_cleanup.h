#pragma once
// Ctrl-C or a SIGTERM in the middle of a command ends it as usual (status 130 or 143), but first
// removes a temporary picture file that has a name and gives the terminal its echo back.

namespace velmoran {

// Installs the handlers for SIGINT, SIGTERM and SIGHUP. An interrupt that the process was
// started to ignore (a background job, nohup) stays ignored.
void CleanUpOnInterrupt();

} // namespace velmoran
