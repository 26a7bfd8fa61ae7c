#pragma once
// The one error type of picture files: its message is shown to the user as it stands.

#include <stdexcept>
#include <string>
#include <utility>

namespace velmoran {

class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // An error about one file, whose message names it ("Cannot read NAME: why"). file_fault says
    // the same in words that follow the name ("cannot be read: why"), for a line that puts the
    // name first.
    PictureError(const std::string& message, std::string file_fault)
        : std::runtime_error(message), file_fault_(std::move(file_fault))
    {
    }

    // Empty when the error names no file.
    const std::string& FileFault() const noexcept { return file_fault_; }

private:
    std::string file_fault_;
};

// A save that was not to replace anything found a file (or a link) under its name.
class PictureFileExists : public PictureError {
public:
    using PictureError::PictureError;
};

} // namespace velmoran
