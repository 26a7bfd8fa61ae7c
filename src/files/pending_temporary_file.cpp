#include "pending_temporary_file.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <unistd.h>

namespace velmoran {
namespace {

// Plain storage and a lock-free pointer: all a signal handler may touch. The owner is the
// object that registered the name, so that one save cannot forget another's.
char g_name[PATH_MAX];
std::atomic<const PendingTemporaryFile*> g_owner{nullptr};
static_assert(std::atomic<const PendingTemporaryFile*>::is_always_lock_free);

} // namespace

void PendingTemporaryFile::Register(const std::string& name)
{
    g_owner.store(nullptr);
    // A name too long for the system is one no file can have.
    if (name.size() >= sizeof g_name)
        return;
    std::memcpy(g_name, name.c_str(), name.size() + 1);
    g_owner.store(this);
}

void PendingTemporaryFile::Forget() noexcept
{
    const PendingTemporaryFile* self = this;
    g_owner.compare_exchange_strong(self, nullptr);
}

void RemovePendingTemporaryFile() noexcept
{
    if (g_owner.exchange(nullptr))
        ::unlink(g_name);
}

} // namespace velmoran
