#pragma once
// Ctrl-C, a SIGTERM or a SIGHUP in the middle of a save ends the program as usual (status 130 or
// 143 for a shell), but first removes the temporary picture file that has a name, so that no
// half-written copy stays beside the picture.

namespace velmoran {

// What else a program puts right before it ends by an interrupt. Safe in a signal handler.
using InterruptStep = void (*)() noexcept;

// Installs the handlers for SIGINT, SIGTERM and SIGHUP; `also` runs after the file is removed.
// An interrupt that the process was started to ignore (a background job, nohup) stays ignored.
void CleanUpOnInterrupt(InterruptStep also = nullptr);

} // namespace velmoran
