/*
 * Runs tables of byte strings through the two UTF-8 functions: one answers whether the whole
 * string is well-formed, the other gives the offset of the first fault or nullopt. The rows share
 * no state, and a failure prints the name of its row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "utf8_check.h"

namespace velmoran {
namespace {

using namespace std::string_literals;

// Boundaries from RFC 3629, section 4 (the syntax of UTF-8 byte sequences).
TEST(Utf8Check, AcceptsExactlyTheWellFormedSequences)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;
    };
    // Limits are tested from both sides. ED 9F BF passes and ED A0 80 fails, so the second byte
    // decides. E0 9F BF would be U+07FF, which DF BF already writes in two bytes. The "A" stands
    // in its own literal because it would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII with controls and NUL", "a\t\r\n\x7F\0b"s, true},
        {"U+0080, smallest of two bytes", "\xC2\x80", true},
        {"U+07FF", "\xDF\xBF", true},
        {"U+0800, smallest of three bytes", "\xE0\xA0\x80", true},
        {"U+D7FF, just below the surrogates", "\xED\x9F\xBF", true},
        {"U+E000, just above the surrogates", "\xEE\x80\x80", true},
        {"U+FEFF, a byte order mark", "\xEF\xBB\xBF", true},
        {"U+FFFF", "\xEF\xBF\xBF", true},
        {"U+10000, smallest of four bytes", "\xF0\x90\x80\x80", true},
        {"U+10FFFF, the last code point", "\xF4\x8F\xBF\xBF", true},
        {"lone continuation byte", "\x80", false},
        {"C0 and C1 only ever start overlong forms", "\xC1\xBF", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x9F\xBF", false},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
        {"U+D800, a surrogate", "\xED\xA0\x80", false},
        {"U+DFFF, a surrogate", "\xED\xBF\xBF", false},
        {"U+110000, above the last code point", "\xF4\x90\x80\x80", false},
        {"F5 and above never start a sequence", "\xF5\x80\x80\x80", false},
        {"FF", "\xFF", false},
        {"two-byte sequence cut", "ab\xC3", false},
        {"three-byte sequence cut", "\xE2\x82", false},
        {"ASCII where a continuation belongs", "\xE2\x82" "A", false},
        {"Latin-1 text", "caf\xE9", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.what;
}

TEST(Utf8Check, NamesTheFirstByteOfTheFirstMalformedSequence)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<std::size_t> first;
    };
    // Offsets count bytes, not characters, and point to the start of the bad sequence: the cut one
    // after "ab" gives 2, not the end at 4. With C0 at 2 and FF at 4, the earlier one is named.
    const Case cases[] = {
        {"well-formed", "a\xC3\xA9\xF0\x9F\x98\x80z", std::nullopt},
        {"lone continuation after text", "ab\x80", 2},
        {"cut sequence at the end", "ab\xE2\x82", 2},
        {"second sequence of two malformed", "\xC3\xA9\xC0\xAF\xFF", 2},
        {"surrogate after a good sequence", "\xC3\xA9\xED\xA0\x80", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstInvalidUtf8Byte(c.bytes), c.first) << c.what;
}

} // namespace
} // namespace velmoran
