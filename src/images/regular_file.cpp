#include "regular_file.h"

#include "file_descriptor.h"
#include "file_path.h"
#include "picture_error.h"
#include "picture_limits.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace velmoran {
namespace {

// "Cannot open NAME: why", or after the name "why"; the same with "Cannot read", "cannot be read".
[[noreturn]] void ThrowSystemError(const std::string& what, const std::string& fault, const std::filesystem::path& path)
{
    const std::string why = std::strerror(errno);
    throw PictureError(what + " " + ReadablePath(path) + ": " + why, fault + why);
}

} // namespace

RegularFile::RegularFile(const std::filesystem::path& path)
    : path_(path),
      // O_NONBLOCK: opening a FIFO would otherwise wait for a writer before fstat can refuse it.
      fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
{
    if (fd_ < 0)
        ThrowSystemError("Cannot open", "", path);
    try {
        struct stat status {};
        if (::fstat(fd_, &status) != 0)
            ThrowSystemError("Cannot read", "cannot be read: ", path);
        if (!S_ISREG(status.st_mode))
            throw PictureError("Not a regular file: " + ReadablePath(path), "not a regular file");
        if (status.st_size > kMaxPictureFileBytes)
            throw PictureError("Picture file too large: " + ReadablePath(path), "picture file too large");
        size_ = status.st_size;
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

RegularFile::~RegularFile() { ::close(fd_); }

std::size_t RegularFile::ReadAt(std::int64_t offset, std::span<char> buffer)
{
    // Only the bytes the file held when it was opened: the checks made on its structure hold
    // for those, and a reader must never take a file that shrank since for a whole one.
    const auto wanted = static_cast<std::size_t>(
        std::clamp<std::int64_t>(size_ - offset, 0, static_cast<std::int64_t>(buffer.size())));
    std::size_t done = 0;
    while (done < wanted) {
        const ssize_t got = ::pread(fd_, buffer.data() + done, wanted - done,
                                    static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowSystemError("Cannot read", "cannot be read: ", path_);
        if (got == 0)
            throw PictureError("Cannot read " + ReadablePath(path_) + ": the file changed while it was read",
                               "cannot be read: the file changed while it was read");
        done += static_cast<std::size_t>(got);
    }
    return done;
}

} // namespace velmoran
