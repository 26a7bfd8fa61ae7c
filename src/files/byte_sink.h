#pragma once
// Where a file's bytes go as they are made, so that a large file never has to sit whole in
// memory before it is written.

#include <cstddef>

namespace velmoran {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Takes the next size bytes of the content. A sink that cannot take them throws, and the
    // maker of the content stops there.
    virtual void Write(const void* data, std::size_t size) = 0;
};

} // namespace velmoran
