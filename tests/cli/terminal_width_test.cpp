// A progress line fitted into a terminal's row: short of the last column, its start and its end
// kept.

#include "terminal_width.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace velmoran {
namespace {

TEST(TerminalWidth, LineIsCutInTheMiddleToStayShortOfTheLastColumn)
{
    struct Case {
        const char* what;
        std::string line;
        std::size_t columns;
        std::string fitted;
    };
    const Case cases[] = {
        {"width unknown", "velmoran-cli: clear: reading a.png 5%", 0, "velmoran-cli: clear: reading a.png 5%"},
        {"shorter than the row", "reading 5%", 11, "reading 5%"},
        {"as long as the row", "reading 5%", 10, "rea... 5%"},
        {"longer than the row", "velmoran-cli: clear: reading a long name.png 37%", 30, "velmoran-cli:... name.png 37%"},
        {"letters of two bytes count once", "\xc3\xa9t\xc3\xa9 \xc3\xa0 la plage 12%", 12, "\xc3\xa9t\xc3\xa9 ... 12%"},
        {"no room for the dots", "reading 5%", 4, "rea"},
        {"one column", "reading 5%", 1, ""},
    };
    for (const Case& c : cases) {
        const std::string fitted = FittedToColumns(c.line, c.columns);
        EXPECT_EQ(fitted, c.fitted) << c.what;
        if (c.columns > 0) {
            EXPECT_LT(ColumnsOf(fitted), c.columns) << c.what;
        }
    }
}

// A letter of an East Asian script takes two columns, in a locale whose C library knows it.
TEST(TerminalWidth, WideLettersTakeTwoColumns)
{
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
        GTEST_SKIP() << "no C.UTF-8 locale";
    const std::string line = "reading \xe5\x86\x99\xe7\x9c\x9f\xe5\x86\x99\xe7\x9c\x9f.png 37%"; // 写真写真
    const std::size_t columns = ColumnsOf(line);
    const std::string fitted = FittedToColumns(line, 22);
    std::setlocale(LC_CTYPE, saved.c_str());
    EXPECT_EQ(columns, 24u);
    EXPECT_EQ(fitted, "reading ...\xe7\x9c\x9f.png 37%");
}

} // namespace
} // namespace velmoran
