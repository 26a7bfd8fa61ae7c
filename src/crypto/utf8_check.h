#pragma once
// Whether bytes are text: every text the program handles is UTF-8, so bytes that are not
// cannot have come from it.

#include <cstddef>
#include <optional>
#include <string_view>

namespace velmoran {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequence.
bool IsValidUtf8(std::string_view text) noexcept;

// Where the first byte lies that is no part of a well-formed sequence (the lead byte of a cut or
// overlong one); nothing when the whole text is UTF-8.
std::optional<std::size_t> FirstInvalidUtf8Byte(std::string_view text) noexcept;

} // namespace velmoran
