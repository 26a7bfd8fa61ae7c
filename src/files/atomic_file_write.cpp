#include "atomic_file_write.h"

#include "temporary_file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <system_error>

namespace velmoran {
namespace fs = std::filesystem;
namespace {

// Writes all of size bytes; a short write is followed by another, which then reports the reason.
int WriteAll(int fd, const void* data, std::size_t size, const FileWriteCalls& calls)
{
    const char* at = static_cast<const char*>(data);
    std::size_t left = size;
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

// A write that failed, on its way from the sink out of the producer's code.
struct SinkFailure {
    int code;
};

class FileSink final : public ByteSink {
public:
    FileSink(int fd, const FileWriteCalls& calls) : fd_(fd), calls_(calls) {}

    void Write(const void* data, std::size_t size) override
    {
        if (const int error = WriteAll(fd_, data, size, calls_))
            throw SinkFailure{error};
        written_ += static_cast<off_t>(size);
        // Content made while it is written takes a while: the disk starts on what is there, so
        // that the final flush has little left to wait for. Only a hint; the flush reports.
        if (written_ - flushing_from_ >= kWritebackBytes) {
            ::sync_file_range(fd_, flushing_from_, written_ - flushing_from_, SYNC_FILE_RANGE_WRITE);
            flushing_from_ = written_;
        }
    }

private:
    static constexpr off_t kWritebackBytes = off_t{4} << 20;
    int fd_;
    const FileWriteCalls& calls_;
    off_t written_ = 0;
    off_t flushing_from_ = 0;
};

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
    const auto writeBytes = [bytes](ByteSink& sink) { sink.Write(bytes.data(), static_cast<std::size_t>(bytes.size())); };
    return WriteFileAtomicallyAsMade(path, writeBytes, access, existing, calls);
}

std::optional<FileWriteError> WriteFileAtomicallyAsMade(const fs::path& path, const std::function<void(ByteSink&)>& produce,
                                                        FileAccess access, ExistingFile existing,
                                                        const FileWriteCalls& calls)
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
    try {
        FileSink sink(file.Descriptor(), calls);
        produce(sink);
    } catch (const SinkFailure& failure) {
        return Failed(failure.code);
    }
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
