#pragma once
// Both programs hold key blocks and secret texts in their memory.

namespace velmoran {

// Like a password manager, asks the kernel for no core file on a crash and no ptrace or
// /proc/<pid>/mem access by other processes of the same user. Called first thing in main,
// before anything secret exists.
void MakeProcessUndumpable() noexcept;

} // namespace velmoran
