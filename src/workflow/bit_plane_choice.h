#pragma once
// Which bit planes the bit-plane view shows, and whether in colour.

namespace velmoran {

struct BitPlaneChoice {
    bool red, green, blue, colour;
};

} // namespace velmoran
