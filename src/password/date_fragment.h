#pragma once

#include <string>

namespace velmoran {

// "_yyyy/mm/dd_" with each "/" replaced by the regional date separator, e.g. "_2025.01.01_".
// The year has four digits with leading zeros, month and day two.
std::string DateFragment(int year, int month, int day, char separator);

} // namespace velmoran
