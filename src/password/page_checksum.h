#pragma once
// The checksum of a cue page: which of its checkboxes are ticked, as one number the user can
// compare with a note. It takes no part in the password.

#include <cstdint>
#include <span>
#include <string>

namespace velmoran {

// The sum of 2^(position mod 32) over the tab positions of the ticked checkboxes, wrapping
// like a signed 32-bit integer (position 31 alone gives -2147483648).
std::int32_t PageChecksum(std::span<const int> ticked_tab_positions);

// Signed decimal, no leading zeros or separators.
std::string ChecksumText(std::int32_t checksum);

} // namespace velmoran
