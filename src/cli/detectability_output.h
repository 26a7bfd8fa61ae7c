#pragma once
// What velmoran-cli prints of an estimate of detectability: a table for a person and a JSON
// object for a program.

#include "detectability.h"

#include <string>

namespace velmoran {

// The plain-words line, then each estimator per channel and for the three together, the worst
// band of rows and the chi-square attack, as percentages of the lowest bits with the user's
// decimal separator. Lines end in LF.
std::string DetectabilityTable(const DetectabilityEstimate& estimate, char decimal_separator);

// The members of a JSON object, without its braces: the verdict, the plain-words line and every
// estimate as a share from 0 to 1 (numbers in JSON's own form, whatever the user's language).
std::string DetectabilityJsonMembers(const DetectabilityEstimate& estimate);

} // namespace velmoran
