#pragma once
// How a state text's value becomes the number of a spin-edit cue.

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmoran {

// The whole number a value stands for, blanks around it ignored; nothing when it is not one
// (then the cue keeps what it shows).
std::optional<std::int64_t> SpinTextNumber(std::string_view text);

// The number as a spin edit with that range holds it.
int ClampToSpinRange(std::int64_t number, int minimum, int maximum);

} // namespace velmoran
