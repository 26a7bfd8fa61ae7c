#pragma once
// Whether bytes read from a file or the clipboard can be a state text at all.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmoran {

inline constexpr std::size_t kMaxStateTextBytes = 1 << 20;

// Why the bytes are refused, or nothing when they may be applied: larger than 1 MiB, not
// valid UTF-8, or without a "[PasswordState]" line.
std::optional<std::string> ValidateStateText(std::string_view bytes);

} // namespace velmoran
