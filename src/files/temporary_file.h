#pragma once
// The file a save is writing: without a name until it is complete, or under a short temporary
// name where the file system cannot do that. Whatever is not renamed to the final name is
// removed, also by an interrupt (see pending_temporary_file.h).

#include "atomic_file_write.h"
#include "pending_temporary_file.h"

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace velmoran {

class TemporaryFile {
public:
    explicit TemporaryFile(std::filesystem::path folder) : folder_(std::move(folder)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    // Opens a new file in the folder; returns errno, or 0.
    int Create(mode_t mode, const FileWriteCalls& calls);
    int Descriptor() const { return fd_; }
    // Gives a file without a name a temporary one, so that it can be closed and renamed; returns
    // errno, or 0.
    int Name();
    // Closes the file through calls; returns errno, or 0.
    int Close(const FileWriteCalls& calls);
    // Renames the file to target; returns errno (EEXIST when it may not replace what is there),
    // or 0 once the file is no longer temporary.
    int RenameTo(const std::filesystem::path& target, ExistingFile existing);

private:
    void Named(const std::string& name);

    std::filesystem::path folder_;
    int fd_ = -1;
    std::string name_;
    PendingTemporaryFile pending_;
};

} // namespace velmoran
