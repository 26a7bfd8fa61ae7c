#include "state_file.h"

#include "atomic_file_write.h"
#include "file_path.h"
#include "state_text_check.h"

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
    // A FIFO or device would block the reader or never end; only a regular file can be a state.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {{}, QStringLiteral("The file %1 does not exist.").arg(Shown(path))};
        return {{}, CannotRead(path, errno)};
    }
    if (!S_ISREG(status.st_mode))
        return {{}, QStringLiteral("%1 is not a regular file.").arg(Shown(path))};
    if (status.st_size > static_cast<off_t>(kMaxStateTextBytes))
        return {{}, QStringLiteral("%1 is too large to be a state text.").arg(Shown(path))};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {{}, CannotRead(path, errno)};
    // Straight into wiped memory. One byte more than the limit lets the check that follows
    // notice a file that grew.
    SecretString bytes(kMaxStateTextBytes + 1, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return {{}, CannotRead(path, error)};
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(done);
    return {std::move(bytes), {}};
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
