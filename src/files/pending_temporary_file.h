#pragma once
// The temporary file a save has under a name at this moment, where a signal handler can reach
// it: an interrupt must not leave a half-written copy of a picture beside it. velmoran-cli saves
// one file at a time; where saves overlap, the name registered last is the one known.

#include <string>

namespace velmoran {

// Registers a name for the lifetime of the object. The writer holds interrupts from creating the
// name to registering it; a handler that runs after the file was renamed away finds its name gone
// and removes nothing.
class PendingTemporaryFile {
public:
    PendingTemporaryFile() = default;
    PendingTemporaryFile(const PendingTemporaryFile&) = delete;
    PendingTemporaryFile& operator=(const PendingTemporaryFile&) = delete;
    ~PendingTemporaryFile() { Forget(); }

    void Register(const std::string& name);
    void Forget() noexcept;
};

// Removes the registered file, if any. Safe to call from a signal handler.
void RemovePendingTemporaryFile() noexcept;

} // namespace velmoran
