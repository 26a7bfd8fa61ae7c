#include "atomic_file_write.h"

#include "pending_temporary_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <sys/stat.h>
#include <system_error>

namespace velmoran {
namespace fs = std::filesystem;
namespace {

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

// The file being written: without a name until it is complete, or under a temporary name where
// the file system cannot do that. Whatever is not renamed to the final name is removed.
class TemporaryFile {
public:
    explicit TemporaryFile(fs::path folder) : folder_(std::move(folder)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        pending_.Forget();
        if (!name_.empty())
            ::unlink(name_.c_str());
    }

    // Returns errno, or 0 once the file is open.
    int Create(mode_t mode, const FileWriteCalls& calls)
    {
        fd_ = calls.open_unnamed(folder_.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, mode);
        if (fd_ >= 0)
            return 0;
        // Old kernels take O_TMPFILE for O_DIRECTORY; some file systems do not support it.
        if (errno != EOPNOTSUPP && errno != EISDIR)
            return errno;
        const InterruptsHeld held;
        constexpr int kAttempts = 64;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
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

    int Descriptor() const { return fd_; }

    // Gives a file without a name a temporary one, so that it can be closed and renamed.
    // Returns errno, or 0.
    int Name()
    {
        if (!name_.empty())
            return 0;
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        const InterruptsHeld held;
        for (int attempt = 0; attempt < 64; ++attempt) {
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

    // Closes the file through calls; returns errno, or 0.
    int Close(const FileWriteCalls& calls)
    {
        const int fd = fd_;
        fd_ = -1; // closed even when close reports an error: it must not be closed twice
        // After EINTR Linux has closed the descriptor, and the data is already on the disk.
        if (calls.close(fd) != 0 && errno != EINTR)
            return errno;
        return 0;
    }

    // Renames the file to target; returns errno (EEXIST when it may not replace what is there),
    // or 0 once the file is no longer temporary.
    int RenameTo(const fs::path& target, ExistingFile existing)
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

private:
    void Named(const std::string& name)
    {
        name_ = name;
        pending_.Register(name);
    }

    fs::path folder_;
    int fd_ = -1;
    std::string name_;
    PendingTemporaryFile pending_;
};

// Writes all of bytes; a short write is followed by another, which then reports the reason.
int WriteAll(int fd, QByteArrayView bytes, const FileWriteCalls& calls)
{
    const char* at = bytes.data();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = calls.write(fd, at, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC; // a disk that takes nothing and names no reason is full
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

// The file that path leads to through any symbolic links, which need not exist yet: a link
// stays a link, and the file it points to is the one written.
int FollowLinks(const fs::path& path, fs::path& target)
{
    constexpr int kMaxLinks = 40; // as the kernel allows in one path
    target = path;
    for (int link = 0; link < kMaxLinks; ++link) {
        std::error_code error;
        const fs::path next = fs::read_symlink(target, error);
        if (error == std::errc::invalid_argument || error == std::errc::no_such_file_or_directory)
            return 0; // not a link, or nothing there yet
        if (error)
            return error.value();
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return ELOOP;
}

fs::path FolderOf(const fs::path& path)
{
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// The permission bits an existing file has, if there is one.
std::optional<mode_t> ExistingMode(const fs::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return status.st_mode & 07777;
}

// Writes the folder's entry for the new name to the disk; returns errno, or 0.
int SyncFolder(const fs::path& folder, const FileWriteCalls& calls)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = calls.fsync(fd) == 0 ? 0 : errno;
    // A file system that cannot sync a folder (EINVAL) keeps its entries by other means.
    if (error == EINVAL)
        error = 0;
    ::close(fd);
    return error;
}

std::optional<FileWriteError> Failed(int code) { return FileWriteError{code}; }

} // namespace

std::string FileWriteError::Reason() const { return std::strerror(code); }

std::optional<FileWriteError> WriteFileAtomically(const fs::path& path, QByteArrayView bytes, FileAccess access,
                                                  ExistingFile existing, const FileWriteCalls& calls)
{
    // Where nothing may be replaced, not even a link is followed: the name itself must be free.
    fs::path target = path;
    if (existing == ExistingFile::Replace)
        if (const int error = FollowLinks(path, target))
            return Failed(error);

    const fs::path folder = FolderOf(target);
    TemporaryFile file(folder);
    const mode_t createMode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    if (const int error = file.Create(createMode, calls))
        return Failed(error);
    if (access == FileAccess::Default) {
        if (const std::optional<mode_t> mode = ExistingMode(target))
            if (::fchmod(file.Descriptor(), *mode) != 0)
                return Failed(errno);
    }
    if (const int error = WriteAll(file.Descriptor(), bytes, calls))
        return Failed(error);
    // Many file systems report a full disk only when the data is flushed or the file closed.
    if (calls.fsync(file.Descriptor()) != 0)
        return Failed(errno);
    if (const int error = file.Name())
        return Failed(error);
    if (const int error = file.Close(calls))
        return Failed(error);
    if (const int error = file.RenameTo(target, existing))
        return Failed(error);
    if (const int error = SyncFolder(folder, calls))
        return Failed(error);
    return std::nullopt;
}

} // namespace velmoran
