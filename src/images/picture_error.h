#pragma once
// The one error type of picture files: its message is shown to the user as it stands.

#include <stdexcept>
#include <string>

namespace velmoran {

class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A save that was not to replace anything found a file (or a link) under its name.
class PictureFileExists : public PictureError {
public:
    using PictureError::PictureError;
};

} // namespace velmoran
