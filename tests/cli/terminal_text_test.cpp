// What a terminal is given of a text it is to show: every control character as an escape, the
// lines and the letters as they are.

#include "terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace velmoran {
namespace {

using namespace std::string_literals;

TEST(TerminalText, ControlCharactersAreShownEscaped)
{
    struct Case {
        const char* what;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain text", "plain text", "plain text"},
        {"tab and line breaks", "a\tb\nc\r\nd", "a\tb\nc\r\nd"},
        {"retitle and clear", "\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
        {"carriage return alone", "over\rwrite", "over\\x0dwrite"},
        {"carriage return at the end", "end\r", "end\\x0d"},
        {"0 byte and DEL", "a\0b\x7f"s, "a\\x00b\\x7f"},
        {"C1 CSI", "\xc2\x9b" "2J", "\\u009b2J"},
        {"first letter after the C1 controls", "\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9"},
        {"letters of three and four bytes", "\xe2\x82\xac\xf0\x9f\x98\x80", "\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"not UTF-8", "caf\xe9!", "caf\\xe9!"},
        {"sequence cut at the end", "\xe2\x82", "\\xe2\\x82"},
        {"lone lead before a letter", "\xc3" "a", "\\xc3" "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownOnTerminal(c.text), c.shown) << c.what;
}

} // namespace
} // namespace velmoran
