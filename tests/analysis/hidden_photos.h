#pragma once
// The cases the estimates are judged on: simulated photos, untouched or with a random message
// hidden by the real hiding workflow, each with the share of lowest bits the hiding really
// changed.

#include "bit_change.h"
#include "detectability.h"
#include "simulated_photo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmoran::testing {

enum class Hiding { None, RandomX, Naive };

struct HidingCase {
    Hiding hiding = Hiding::None;
    int percentOfCapacity = 0; // of the method's capacity, for Hiding::None unused
    BitChange change = BitChange::Flip;
};

std::string CaseName(const HidingCase& hidingCase);

struct MeasuredCase {
    double changed = 0;     // share of the lowest bits of red, green and blue that differ from the photo
    double reachedRows = 0; // share of the rows from the top down to the last one with a changed bit
    DetectabilityEstimate estimate;
};

// Photos of several sizes, each above 0.15 megapixels.
const std::vector<SimulatedPhoto>& TestPhotos();

// Hides a random message (bytes and key drawn from `seed`) in a copy of `photo` and estimates the copy.
MeasuredCase MeasureCase(const SimulatedPhoto& photo, const HidingCase& hidingCase, std::uint64_t seed);

// The case in every test photo, each with a message of its own; the same messages every time,
// and the same whichever way the bits are changed.
std::vector<MeasuredCase> MeasureAllPhotos(const HidingCase& hidingCase);

} // namespace velmoran::testing
