// File names as texts for Qt: every byte comes back, and UTF-8 reads as Qt reads it.

#include "path_text.h"

#include <gtest/gtest.h>

#include <string>

namespace velmoran {
namespace {

TEST(PathText, KeepsEveryByteOfAName)
{
    struct Case {
        const char* what;
        std::string bytes;
        QString text;
    };
    // A byte outside valid UTF-8 becomes the lone surrogate 0xDC00 + byte, so 0xE9 gives 0xDCE9.
    // The bytes ED B3 A9 would decode to that same 0xDCE9, so they are escaped one by one;
    // otherwise two different names would share one text.
    const Case cases[] = {
        {"ASCII", "/tmp/cat.png", QStringLiteral("/tmp/cat.png")},
        {"UTF-8", "/tmp/caf\xc3\xa9/\xe2\x82\xac.png", QStringLiteral("/tmp/caf\u00e9/\u20ac.png")},
        {"a Latin-1 byte", "caf\xe9.png", QStringLiteral("caf") + QChar(0xDCE9) + QStringLiteral(".png")},
        {"a cut sequence, then text", "\xe2\x82x", QString(QChar(0xDCE2)) + QChar(0xDC82) + QStringLiteral("x")},
        {"an overlong slash", "\xc0\xaf", QString(QChar(0xDCC0)) + QChar(0xDCAF)},
        {"an encoded surrogate", "\xed\xb3\xa9", QString(QChar(0xDCED)) + QChar(0xDCB3) + QChar(0xDCA9)},
        {"a replacement character as such", "\xef\xbf\xbd", QString(QChar(0xFFFD))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextOfPath(c.bytes), c.text) << c.what;
        // native() gives the raw bytes, so a text that lost or merged any of them fails here.
        EXPECT_EQ(PathOfText(c.text).native(), c.bytes) << c.what;
    }
}

} // namespace
} // namespace velmoran
