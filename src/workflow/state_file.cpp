#include "state_file.h"

#include "atomic_file_write.h"
#include "file_descriptor.h"
#include "file_path.h"
#include "state_text_check.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmoran {
namespace {

QString Shown(const std::filesystem::path& path) { return QString::fromStdString(ReadablePath(path)); }

QString CannotRead(const std::filesystem::path& path, int error)
{
    return QStringLiteral("Cannot read %1:\r\n%2").arg(Shown(path), QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

StateFileRead ReadStateFile(const std::filesystem::path& path)
{
    StateFileRead read;
    const auto fail = [&](StateFileFault fault, QString error, int error_number = 0) {
        read.fault = fault;
        read.error = std::move(error);
        read.error_number = error_number;
        return std::move(read);
    };
    // O_NONBLOCK: a FIFO would otherwise wait for a writer. A FIFO or device would block the
    // reader or never end; only a regular file can be a state.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return fail(StateFileFault::Missing, QStringLiteral("The file %1 does not exist.").arg(Shown(path)), error);
        return fail(StateFileFault::Unreadable, CannotRead(path, error), error);
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0)
        return fail(StateFileFault::Unreadable, CannotRead(path, errno), errno);
    if (!S_ISREG(status.st_mode))
        return fail(StateFileFault::NotRegular, QStringLiteral("%1 is not a regular file.").arg(Shown(path)));
    if (status.st_size > static_cast<off_t>(kMaxStateTextBytes))
        return fail(StateFileFault::TooLarge, QStringLiteral("%1 is too large to be a state text.").arg(Shown(path)));
    read.readable_by_others = (status.st_mode & (S_IRGRP | S_IROTH)) != 0;
    // Straight into wiped memory, as much as the file holds and a byte more, so that a file
    // that grew meanwhile is noticed; it may grow up to one byte beyond the limit, which the
    // check that follows refuses.
    SecretString& bytes = read.bytes;
    bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t done = 0;
    while (true) {
        if (done == bytes.size()) {
            if (done > kMaxStateTextBytes)
                break;
            bytes.resize(std::min(2 * done, kMaxStateTextBytes + 1));
        }
        const ssize_t got = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(StateFileFault::Unreadable, CannotRead(path, errno), errno);
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return read;
}

std::optional<QString> WriteStateFile(const QString& path, std::string_view bytes)
{
    // The text holds the common phrase: only its owner may read it.
    if (const std::optional<FileWriteError> error = WriteFileAtomically(
            LocalPath(path), QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
            FileAccess::OwnerOnly))
        return QStringLiteral("Cannot write %1:\r\n%2").arg(path, QString::fromLocal8Bit(error->Reason()));
    return std::nullopt;
}

} // namespace velmoran
