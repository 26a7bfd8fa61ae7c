#pragma once
// Base64 (RFC 4648 alphabet, "=" padding) for byte data that travels through text boxes.
// Strings hold bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmoran {

// One line of standard Base64, 4 * ceil(n / 3) characters for n bytes.
std::string EncodeBase64(std::string_view data);

// Lenient decoder for pasted text; it never fails. Characters outside the alphabet are skipped,
// decoding stops at the first "=", and a final group of two or three characters counts only when
// a "=" follows it (one is implied when the text's total length is not a multiple of four).
std::string DecodeBase64(std::string_view text);

// Where the first character stands that Base64 lines cannot hold: anything but the alphabet,
// blanks and line breaks, or a "=" that is not padding at the end. Nothing when the text is
// Base64 as EncodeBase64 and WrapLines write it, whatever its line breaks.
std::optional<std::size_t> FirstNonBase64Character(std::string_view text) noexcept;

// Strict group-wise decoder of a cipher's one-line text: groups of four characters, a trailing
// incomplete group ignored, "=" in the third place of a group gives one byte, in the fourth two.
// A group with "=" in its first two places gives nothing; other foreign characters count as zero.
std::string DecodeBase64Groups(std::string_view text);

// S cut into pieces of Width characters joined by CR LF; a Width below one leaves S whole.
std::string WrapLines(std::string_view s, int width);

} // namespace velmoran
