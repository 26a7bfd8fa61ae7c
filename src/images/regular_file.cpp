#include "regular_file.h"

#include "file_descriptor.h"
#include "file_path.h"
#include "picture_error.h"
#include "picture_limits.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace velmoran {
namespace {

// A piece takes a few milliseconds from the disk cache and well under 300 from a slow disk.
constexpr std::size_t kBytesPerRead = std::size_t{8} << 20;

[[noreturn]] void ThrowSystemError(const std::string& what, const std::filesystem::path& path)
{
    const int error = errno;
    throw PictureError(what + " " + ReadablePath(path) + ": " + std::strerror(error));
}

} // namespace

QByteArray ReadRegularFile(const std::filesystem::path& path)
{
    WorkProgress unwatched;
    return ReadRegularFile(path, unwatched);
}

QByteArray ReadRegularFile(const std::filesystem::path& path, WorkProgress& progress)
{
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer before fstat can refuse it.
    const FileDescriptor file(::open(path.c_str(),
                                     O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0)
        ThrowSystemError("Cannot open", path);

    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        ThrowSystemError("Cannot read", path);
    if (!S_ISREG(status.st_mode))
        throw PictureError("Not a regular file: " + ReadablePath(path));
    if (status.st_size > kMaxPictureFileBytes)
        throw PictureError("Picture file too large: " + ReadablePath(path));

    QByteArray content(static_cast<qsizetype>(status.st_size), Qt::Uninitialized);
    progress.AddTotal(static_cast<std::uint64_t>(content.size()));
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t got = ::read(file.Get(), content.data() + done,
                                   std::min(kBytesPerRead, static_cast<std::size_t>(content.size() - done)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowSystemError("Cannot read", path);
        if (got == 0)
            break; // the file shrank while being read
        done += got;
        progress.Advance(static_cast<std::uint64_t>(got));
    }
    content.truncate(done);
    return content;
}

} // namespace velmoran
