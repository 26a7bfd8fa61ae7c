#include "pending_temporary_file.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <unistd.h>

namespace velmoran {
namespace {

// Plain storage and a lock-free flag: all a signal handler may touch.
char g_name[PATH_MAX];
std::atomic<bool> g_registered{false};
static_assert(std::atomic<bool>::is_always_lock_free);

} // namespace

void PendingTemporaryFile::Register(const std::string& name)
{
    Forget();
    // A name too long for the system is one no file can have.
    if (name.size() >= sizeof g_name)
        return;
    std::memcpy(g_name, name.c_str(), name.size() + 1);
    g_registered.store(true);
}

void PendingTemporaryFile::Forget() noexcept { g_registered.store(false); }

void RemovePendingTemporaryFile() noexcept
{
    if (g_registered.exchange(false))
        ::unlink(g_name);
}

} // namespace velmoran
