#include "temporary_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace velmoran {
namespace fs = std::filesystem;
namespace {

constexpr int kNameAttempts = 64;

// Interrupts wait while a temporary name comes into being and is registered for removal.
class InterruptsHeld {
public:
    InterruptsHeld()
    {
        sigset_t interrupts;
        sigemptyset(&interrupts);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&interrupts, signal);
        pthread_sigmask(SIG_BLOCK, &interrupts, &old_);
    }
    ~InterruptsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    sigset_t old_{};
};

// A name of fixed, short length: the final name may be as long as the system allows.
std::string TemporaryName(const fs::path& folder)
{
    static thread_local std::mt19937 random{std::random_device{}()};
    char name[32];
    std::snprintf(name, sizeof name, ".velmoran-%08x.tmp", static_cast<unsigned>(random()));
    return (folder / name).native();
}

} // namespace

TemporaryFile::~TemporaryFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    pending_.Forget();
    if (!name_.empty())
        ::unlink(name_.c_str());
}

int TemporaryFile::Create(mode_t mode, const FileWriteCalls& calls)
{
    fd_ = calls.open_unnamed(folder_.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, mode);
    if (fd_ >= 0)
        return 0;
    // Old kernels take O_TMPFILE for O_DIRECTORY; some file systems do not support it.
    if (errno != EOPNOTSUPP && errno != EISDIR)
        return errno;
    const InterruptsHeld held;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = TemporaryName(folder_);
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            Named(name);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int TemporaryFile::Name()
{
    if (!name_.empty())
        return 0;
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    const InterruptsHeld held;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = TemporaryName(folder_);
        int result = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        // Without /proc, a process allowed to may link the descriptor itself.
        if (result != 0 && errno == ENOENT)
            result = ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
        if (result == 0) {
            Named(name);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int TemporaryFile::Close(const FileWriteCalls& calls)
{
    const int fd = fd_;
    fd_ = -1; // closed even when close reports an error: it must not be closed twice
    // After EINTR Linux has closed the descriptor, and the data is already on the disk.
    if (calls.close(fd) != 0 && errno != EINTR)
        return errno;
    return 0;
}

int TemporaryFile::RenameTo(const fs::path& target, ExistingFile existing)
{
    if (existing == ExistingFile::Replace) {
        if (::rename(name_.c_str(), target.c_str()) != 0)
            return errno;
    } else if (::renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        // File systems without the no-replace rename still refuse a link onto an existing name.
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            return errno;
        if (::link(name_.c_str(), target.c_str()) != 0)
            return errno;
        ::unlink(name_.c_str());
    }
    pending_.Forget();
    name_.clear();
    return 0;
}

void TemporaryFile::Named(const std::string& name)
{
    name_ = name;
    pending_.Register(name);
}

} // namespace velmoran
