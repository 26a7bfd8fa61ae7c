#pragma once
// Whether bytes are text: every text the program handles is UTF-8, so bytes that are not
// cannot have come from it.

#include <cstddef>
#include <optional>
#include <string_view>

namespace velmoran {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequence.
bool IsValidUtf8(std::string_view text) noexcept;

// The length of the well-formed sequence that starts at text[at]: 1 for ASCII, 2 to 4 for the
// rest; 0 when the byte there starts none (a continuation byte, a cut or overlong sequence).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) noexcept;

// Whether the well-formed sequence of `length` bytes at text[at] is a C1 control (U+0080 to
// U+009F): terminals that take 8-bit controls obey U+009B as they obey ESC [.
bool IsC1Control(std::string_view text, std::size_t at, std::size_t length) noexcept;

// Where the first byte lies that is no part of a well-formed sequence (the lead byte of a cut or
// overlong one); nothing when the whole text is UTF-8.
std::optional<std::size_t> FirstInvalidUtf8Byte(std::string_view text) noexcept;

} // namespace velmoran
