#pragma once
// Whether bytes read from a file or the clipboard can be a state text at all.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmoran {

inline constexpr std::size_t kMaxStateTextBytes = 1 << 20;

// The bytes without a leading UTF-8 byte order mark, which some editors write: it would
// otherwise become part of the first line's name.
std::string_view WithoutByteOrderMark(std::string_view bytes) noexcept;

// Why the bytes are refused, or nothing when they may be applied: larger than 1 MiB, not
// valid UTF-8, or without a "[PasswordState]" line (a byte order mark before it is allowed).
std::optional<std::string> ValidateStateText(std::string_view bytes);

} // namespace velmoran
