#pragma once
// Replacing a file whole or not at all. A full disk must never leave a short file behind: the
// old file is the user's only copy of a state or a picture.

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <optional>
#include <sys/types.h>
#include <unistd.h>

namespace velmoran {

// The system calls a write goes through. Tests put in failing ones to act out a full disk.
struct FileWriteCalls {
    ssize_t (*write)(int fd, const void* data, std::size_t size) = ::write;
    int (*fsync)(int fd) = ::fsync;
    int (*close)(int fd) = ::close;
};

enum class FileAccess {
    OwnerOnly, // read and write for the owner only, also when replacing a file that allowed more
    Default,   // an existing file's permissions, or the umask's for a new one
};

// Writes bytes under a new temporary name in path's folder, checking that every write took all
// it was given, then flushes the file to the disk, closes it, and renames it over path. On any
// failure the temporary file is removed, an existing file at path is left as it was, and the
// system's reason is returned ("No space left on device"); nothing is returned on success.
[[nodiscard]] std::optional<QString> WriteFileAtomically(const QString& path, QByteArrayView bytes,
                                                         FileAccess access,
                                                         const FileWriteCalls& calls = {});

} // namespace velmoran
