#pragma once
// Counts the heap blocks freed through operator delete that still hold a planted secret, while
// the probe lives. Only one probe may live at a time.

#include <string_view>

namespace velmoran::testing {

class FreedMemoryProbe {
public:
    // secret must outlive the probe and must not live on the heap itself (a literal will do).
    explicit FreedMemoryProbe(std::string_view secret);
    ~FreedMemoryProbe();
    FreedMemoryProbe(const FreedMemoryProbe&) = delete;
    FreedMemoryProbe& operator=(const FreedMemoryProbe&) = delete;

    int Sightings() const noexcept;
};

} // namespace velmoran::testing
