#pragma once
// A share from 0 to 1 written as a percentage for people, with the decimal separator the user
// chose rather than the one of the process's locale.

#include <string>

namespace velmoran {

// `decimals` digits after the separator; never "-0.0%"; "?" for a share that is not a number.
std::string PercentText(double share, int decimals, char decimal_separator);

} // namespace velmoran
