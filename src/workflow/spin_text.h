#pragma once
// How a state text's value becomes the number of a spin-edit cue.

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmoran {

struct SpinRange {
    int minimum;
    int maximum;

    bool Holds(std::int64_t number) const noexcept { return number >= minimum && number <= maximum; }
};

// The whole number a value stands for, blanks around it ignored; nothing when it is not one
// (then the cue keeps what it shows).
std::optional<std::int64_t> SpinTextNumber(std::string_view text);

// The number as a spin edit with that range holds it.
int ClampToSpinRange(std::int64_t number, int minimum, int maximum);

// The range of a spin-edit cue in a freshly started window once a state has been applied: the
// catalogue's, or for the temperature the Fahrenheit one while the state ticks "Fahrenheit".
// Every value a window can save lies within it.
SpinRange DesignRange(std::string_view cue_name, bool fahrenheit);

struct SpinSetting {
    SpinRange range;
    int value;
};

// The range and value a spin edit showing the range `shown` takes to restore a state's number.
// A switch of scale leaves the temperature a narrower range than a fresh window's (-70 to 70
// instead of -150 to 200); a saved number within the design range widens the range again, so
// that the value, and with it the password, is restored. A number beyond the design range is
// clamped.
SpinSetting SpinSettingFor(std::int64_t number, SpinRange shown, SpinRange design);

// The temperature once "Fahrenheit" is ticked or unticked: the number shown converted to the
// other scale and rounded, and that scale's range, which holds it.
SpinSetting TemperatureOnScale(int shown, bool fahrenheit);

} // namespace velmoran
