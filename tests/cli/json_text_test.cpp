// Texts in JSON output: valid JSON whatever the bytes, and nothing a terminal takes for a control.

#include "json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace velmoran {
namespace {

TEST(JsonString, EscapesEveryControlAndKeepsOtherText)
{
    struct Case {
        const char* what;
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"quotes, backslash and line breaks", "say \"hi\"\\\r\n\t", R"("say \"hi\"\\\r\n\t")"},
        {"escape and delete", "a\x1b[31m\x7f", R"("a\u001b[31m\u007f")"},
        {"C1 controls, CSI among them", "a\xc2\x9b" "31m\xc2\x80\xc2\x9f", R"("a\u009b31m\u0080\u009f")"},
        {"letters beside the C1 range", "\xc2\xa0\xc2\xbf\xc3\xa9\xe2\x82\xac", "\"\xc2\xa0\xc2\xbf\xc3\xa9\xe2\x82\xac\""},
        {"bytes that are not UTF-8, as lone surrogates beside the letters that are",
         "caf\xc3\xa9\xe9\xc2 \xed\xa0\x80", "\"caf\xc3\xa9\\udce9\\udcc2 \\udced\\udca0\\udc80\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonString(c.text), c.json) << c.what;
}

} // namespace
} // namespace velmoran
