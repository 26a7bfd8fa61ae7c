#pragma once
// Whether bytes are text: every text the program handles is UTF-8, so bytes that are not
// cannot have come from it.

#include <string_view>

namespace velmoran {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequence.
bool IsValidUtf8(std::string_view text) noexcept;

} // namespace velmoran
