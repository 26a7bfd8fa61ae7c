#pragma once
// How a lowest bit that must change to carry a message is changed. Both ways leave the very same
// lowest bits, so every reader finds the message either way.

namespace velmoran {

enum class BitChange {
    // The lowest bit is flipped: the picture's values pair up (2k and 2k + 1), a trace that
    // standard analysis of lowest-bit replacement measures.
    Flip,
    // The value moves one up or down, the direction drawn from the system's random source;
    // 0 only goes up and 255 only down. It leaves no such pairs.
    PlusMinusOne,
};

} // namespace velmoran
