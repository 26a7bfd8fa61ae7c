// Names as the disk holds them, shown as text that says which bytes they are.

#include "file_path.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

struct ShownCase {
    const char* bytes;
    const char* shown;
};

TEST(FilePathTest, ReadablePathShowsEveryByte)
{
    const ShownCase cases[] = {
        {"/pictures/cat.png", "/pictures/cat.png"},
        {"f\xc3\xbcr Oma.png", "f\xc3\xbcr Oma.png"},          // UTF-8 stays
        {"out\xe9.png", "out\\xE9.png"},                       // Latin-1
        {"\xe2\x82.png", "\\xE2\\x82.png"},                    // cut short
        {"\xc0\xaf.png", "\\xC0\\xAF.png"},                    // overlong "/"
        {"\xed\xa0\x80.png", "\\xED\\xA0\\x80.png"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},          // past U+10FFFF
        {"line\nbreak\x1b[2J\x7f", "line\\x0Abreak\\x1B[2J\\x7F"}, // control characters
        {"csi\xc2\x9b" "2J\xc2\xa0.png", "csi\\xC2\\x9B2J\xc2\xa0.png"}, // a C1 control; U+00A0 is text
    };
    for (const ShownCase& c : cases)
        EXPECT_EQ(ReadablePath(c.bytes), c.shown) << c.shown;
}

TEST(FilePathTest, LocalPathIsTheNameInTheLocalEncoding)
{
    EXPECT_EQ(LocalPath(QStringLiteral("f\u00fcr.png")).native(), "f\xc3\xbcr.png");
}

} // namespace
} // namespace velmoran
