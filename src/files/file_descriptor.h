#pragma once
// An open file descriptor that is closed on every way out of the code that opened it.

#include <unistd.h>

namespace velmoran {

class FileDescriptor {
public:
    // fd as open() gave it; a negative one (a failed open) is never closed.
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int Get() const noexcept { return fd_; }

private:
    int fd_;
};

} // namespace velmoran
