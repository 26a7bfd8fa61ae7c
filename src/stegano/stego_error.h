#pragma once
// Raised by an engine asked to write a frame that cannot be stored whole. The workflow checks
// length and capacity before it inserts, so reaching this is a programming error, never a
// message for the user.

#include <stdexcept>

namespace velmoran {

class EStegoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace velmoran
