#include "atomic_file_write.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace velmoran {
namespace {

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A temporary file that is removed unless it was renamed to its final name.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!name_.isEmpty())
            ::unlink(name_.constData());
    }

    // Creates a new file next to target, named after it so that a leftover is recognisable.
    // Returns errno, or 0 once the file is open.
    int Create(const QString& target, mode_t mode)
    {
        const QFileInfo info(target);
        constexpr int kAttempts = 64;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const QByteArray name = QFile::encodeName(
                info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                               QLatin1Char('0')));
            fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ >= 0) {
                name_ = name;
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }

    int Descriptor() const { return fd_; }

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

    // Renames the file to target; returns errno, or 0 once the file is no longer temporary.
    int RenameTo(const QString& target)
    {
        if (::rename(name_.constData(), QFile::encodeName(target).constData()) != 0)
            return errno;
        name_.clear();
        return 0;
    }

private:
    int fd_ = -1;
    QByteArray name_;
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

// The permission bits an existing file has, if there is one.
std::optional<mode_t> ExistingMode(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status.st_mode & 07777;
}

} // namespace

std::optional<QString> WriteFileAtomically(const QString& path, QByteArrayView bytes,
                                           FileAccess access, const FileWriteCalls& calls)
{
    // A link stays a link: the file it points to is the one replaced.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;

    TemporaryFile file;
    const mode_t createMode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    if (const int error = file.Create(target, createMode))
        return SystemReason(error);
    if (access == FileAccess::Default) {
        if (const std::optional<mode_t> mode = ExistingMode(target))
            if (::fchmod(file.Descriptor(), *mode) != 0)
                return SystemReason(errno);
    }
    if (const int error = WriteAll(file.Descriptor(), bytes, calls))
        return SystemReason(error);
    // Many file systems report a full disk only when the data is flushed or the file closed.
    if (calls.fsync(file.Descriptor()) != 0)
        return SystemReason(errno);
    if (const int error = file.Close(calls))
        return SystemReason(error);
    if (const int error = file.RenameTo(target))
        return SystemReason(error);
    return std::nullopt;
}

} // namespace velmoran
