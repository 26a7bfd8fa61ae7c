#pragma once
// Replacing a file whole or not at all. A full disk must never leave a short file behind: the
// old file is the user's only copy of a state or a picture.

#include "byte_sink.h"

#include <QByteArrayView>

#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace velmoran {

// The system calls a write goes through. Tests put in failing ones to act out a full disk, or
// an interrupt at a chosen moment.
struct FileWriteCalls {
    // Opens a file without a name in folder (O_TMPFILE), or fails as the system does.
    int (*open_unnamed)(const char* folder, int flags, mode_t mode) = [](const char* folder, int flags,
                                                                         mode_t mode) {
        return ::open(folder, flags, mode);
    };
    ssize_t (*write)(int fd, const void* data, std::size_t size) = ::write;
    int (*fsync)(int fd) = ::fsync;
    int (*close)(int fd) = ::close;
};

enum class FileAccess {
    OwnerOnly, // read and write for the owner only, also when replacing a file that allowed more
    Default,   // an existing file's permissions, or the umask's for a new one
};

enum class ExistingFile {
    Replace, // a file at the path is replaced; a symbolic link stays and its target is written
    Keep,    // anything at the path (a file, a link, a folder) is left alone and the write fails
};

struct FileWriteError {
    int code; // errno; EEXIST when ExistingFile::Keep met something at the path
    std::string Reason() const; // the system's words, "No space left on device"
    bool operator==(const FileWriteError&) const = default;
};

// Writes bytes to a file without a name in path's folder (or, where the file system has no such
// files, under a short temporary name), checking that every write took all it was given, flushes
// it to the disk, names it path, and flushes the folder too, so that a save that was reported
// survives a power loss. With ExistingFile::Keep that last step itself refuses to replace
// anything, so no file that appears meanwhile is lost. On any failure no temporary file is left,
// an existing file at path is as it was, and the system's reason is returned.
[[nodiscard]] std::optional<FileWriteError> WriteFileAtomically(const std::filesystem::path& path,
                                                                QByteArrayView bytes, FileAccess access,
                                                                ExistingFile existing = ExistingFile::Replace,
                                                                const FileWriteCalls& calls = {});

// The same for content made while it is written: produce writes it to the sink it is given, in
// order. The sink throws when a write fails; that ends produce and the reason is returned like
// any other failure. An exception of produce's own (the work was cancelled) passes through,
// with no temporary file left and an existing file at path as it was.
[[nodiscard]] std::optional<FileWriteError>
WriteFileAtomicallyAsMade(const std::filesystem::path& path, const std::function<void(ByteSink&)>& produce,
                          FileAccess access, ExistingFile existing = ExistingFile::Replace,
                          const FileWriteCalls& calls = {});

} // namespace velmoran
