#pragma once
// How much of a picture a hidden message occupies, as the messages write it: two significant
// digits, the plain form between 0.000001 and 99, a short scientific form outside it.

#include <string>

namespace velmoran {

// percent > 0; decimal_separator is the user's regional one.
std::string PercentageText(double percent, char decimal_separator);

} // namespace velmoran
