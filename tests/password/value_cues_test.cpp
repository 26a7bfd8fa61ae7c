/*
 * Pins down, by worked tables, how ticked positions add up to a checksum, how temperatures convert
 * and round, and how a moment becomes a number of days, a text and a number again. Encoding and
 * decoding settle what a number means; one table of written numbers is then formatted under two C
 * library locales, and the range test uses the same formatter to build the error text it expects.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "date_time_number.h"
#include "page_checksum.h"
#include "temperature.h"

namespace velmoran {
namespace {

TEST(PageChecksum, AddsTwoToThePowerOfEachTickedPosition)
{
    // The sum is a signed 32-bit number and a position counts modulo 32: {0, 7} gives 1 + 128 =
    // 129, position 31 alone lands on the sign bit, position 32 acts like position 0, and 31 twice
    // adds up to 2^32, which wraps to 0.
    struct Case {
        std::vector<int> positions;
        const char* text;
    };
    const Case cases[] = {
        {{}, "0"},
        {{0, 7}, "129"},                                   // FeelFine and Jogging
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, "262143"},
        {{18}, "262144"},                                  // Fahrenheit alone
        {{1}, "2"},                                        // UseCalendar alone
        {{31}, "-2147483648"},
        {{32}, "1"},
        {{31, 31}, "0"},                                   // wraps
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChecksumText(PageChecksum(c.positions)), c.text);
}

TEST(Temperature, SwitchingScalesRoundsHalvesToEven)
{
    struct Case {
        bool to_fahrenheit;
        double value;
        std::int64_t expected;
    };
    const Case cases[] = {
        {true, 21, 70},   {false, 70, 21},   // 69.8, 21.1
        {true, 37, 99},   {false, 99, 37},   // 98.6, 37.2
        {false, 0, -18},                     // -17.8
        {true, 200, 392}, {false, 158, 70},  // the spin edit clamps 392 to 158
        {true, -150, -238}, {false, -94, -70},
    };
    for (const Case& c : cases) {
        const double converted = c.to_fahrenheit ? CelsiusToFahrenheit(c.value) : FahrenheitToCelsius(c.value);
        EXPECT_EQ(RoundHalfEven(converted), c.expected) << c.value << (c.to_fahrenheit ? " C" : " F");
    }
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(-3.5), -4);
    EXPECT_EQ(RoundHalfEven(2.5000001), 3);
    // Values beyond the 64-bit range stop at its ends and NaN gives 0; a plain cast of these to an
    // integer would be undefined behaviour.
    EXPECT_EQ(RoundHalfEven(1e300), INT64_MAX);
    EXPECT_EQ(RoundHalfEven(-1e300), INT64_MIN);
    EXPECT_EQ(RoundHalfEven(NAN), 0);
}

TEST(DateTimeNumber, CountsDaysFrom30December1899)
{
    struct Case {
        CivilDateTime moment;
        double number;
    };
    // Whole days count from 1899-12-30 and the fraction is the time of day counted forward from
    // midnight, before day 0 too: -1.25 is day -1 plus a quarter day, so 06:00 on 1899-12-29, not
    // 18:00 on the 28th.
    const Case cases[] = {
        {{1899, 12, 30}, 0},
        {{2025, 1, 1}, 45658},
        {{2025, 1, 1, 12}, 45658.5},
        {{1900, 3, 1}, 61},
        {{2000, 2, 29, 6}, 36585.25},
        {{1899, 12, 29, 6}, -1.25},
        {{1752, 9, 24}, -53787},
        {{9999, 12, 31}, 2958465},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_DOUBLE_EQ(EncodeDateTimeNumber(c.moment), c.number);
        const CivilDateTime back = DecodeDateTimeNumber(c.number);
        EXPECT_EQ((std::vector{back.year, back.month, back.day, back.hour, back.minute, back.second, back.millisecond}),
                  (std::vector{c.moment.year, c.moment.month, c.moment.day, c.moment.hour, c.moment.minute,
                               c.moment.second, c.moment.millisecond}));
    }
    // The last millisecond of a day is a fraction just below 1; decoding must neither lose a
    // millisecond to truncation nor slip into the next day.
    const CivilDateTime moment{2024, 7, 15, 23, 59, 59, 999};
    const CivilDateTime back = DecodeDateTimeNumber(EncodeDateTimeNumber(moment));
    EXPECT_EQ((std::vector{back.day, back.hour, back.minute, back.second, back.millisecond}),
              (std::vector{15, 23, 59, 59, 999}));
}

struct WrittenNumber {
    double number;
    char separator;
    const char* text;
};

// Fixed notation reaches down to 0.00001; smaller values and 1e15 take the exponent form. The
// separator replaces only the decimal point, and the exponent carries no plus sign or padding
// zeros.
const WrittenNumber kWrittenNumbers[] = {
    {45658, '.', "45658"},
    {45658.5, ',', "45658,5"},
    {45658.25, '.', "45658.25"},
    {-1.25, '.', "-1.25"},
    {0, '.', "0"},
    {45658.0 + 1.0 / 3, '.', "45658.3333333333"},  // 15 significant digits
    {0.0001, '.', "0.0001"},
    {0.00001, '.', "0.00001"},
    {-0.000015, ',', "-0,000015"},
    {0.0000099, '.', "9.9E-6"},
    {1.5e-7, ',', "1,5E-7"},
    {1e15, '.', "1E15"},
};

TEST(DateTimeNumber, WrittenInTheGeneralFormat)
{
    for (const WrittenNumber& c : kWrittenNumbers)
        EXPECT_EQ(FormatDateTimeNumber(c.number, c.separator), c.text) << c.number;
}

// The C library's number locale, switched for one test and put back afterwards.
class CNumericLocale {
public:
    // With a null name setlocale only asks. Its answer is copied into a string because a later
    // call may overwrite the buffer it points to.
    explicit CNumericLocale(const char* name) : saved_(std::setlocale(LC_NUMERIC, nullptr))
    {
        switched_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~CNumericLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;
    bool Switched() const { return switched_; }

private:
    std::string saved_;
    bool switched_ = false;
};

// A program linked with a widget library runs in the user's locale; the separator of the state
// text is the regional setting passed in, not the C library's.
TEST(DateTimeNumber, WrittenAlikeInAnyCLibraryLocale)
{
    // German writes a decimal comma, so formatting that leaned on the C library would turn
    // 45658.25 into 45658,25 here and miss the table's text.
    CNumericLocale german("de_DE.UTF-8");
    if (!german.Switched())
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
    for (const WrittenNumber& c : kWrittenNumbers)
        EXPECT_EQ(FormatDateTimeNumber(c.number, c.separator), c.text) << c.number;
}

TEST(DateTimeNumber, ReadBackWithTheLocaleSeparators)
{
    struct Accepted {
        const char* text;
        char decimal, thousands;
        double number;
    };
    const Accepted accepted[] = {
        {"45658", '.', ',', 45658},     {"  45658.5\t", '.', ',', 45658.5}, {"45658,5", ',', '.', 45658.5},
        {"+1.5", '.', ',', 1.5},        {"-1.25", '.', ',', -1.25},         {"1,5E-7", ',', '.', 1.5e-7},
        {".5", '.', ',', 0.5},          {"5.", '.', ',', 5},
    };
    // White space around the number is ignored and digits may be missing on one side of the
    // separator; the comparison is exact, with no tolerance.
    for (const Accepted& a : accepted)
        EXPECT_EQ(ParseDateTimeNumber(a.text, a.decimal, a.thousands), a.number) << a.text;

    struct Refused {
        const char* text;
        char decimal, thousands;
    };
    // Digit grouping is refused even with the locale's own thousands separator, as in "45,658".
    // Also refused are forms that strtod would take, such as inf, nan and 0x10, and a value too
    // large for a double.
    const Refused refused[] = {
        {"", '.', ','},        {"   ", '.', ','},    {"45,658", '.', ','}, {"45658.5", ',', ' '},
        {"45.658,5", ',', '.'}, {"1e", '.', ','},    {"abc", '.', ','},    {"12abc", '.', ','},
        {"inf", '.', ','},     {"nan", '.', ','},   {"1e999", '.', ','},  {"0x10", '.', ','},
        {"- 1", '.', ','},     {".", '.', ','},
    };
    for (const Refused& r : refused) {
        try {
            ParseDateTimeNumber(r.text, r.decimal, r.thousands);
            ADD_FAILURE() << "accepted " << r.text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.what(), "\"" + std::string(r.text) + "\" is an invalid float");
        }
    }
}

TEST(DateTimeNumber, CalendarRangeIsTheFirstToTheLastDay)
{
    // -53787.75 is 18:00 on the first day, 1752-09-24, and so inside, while -53788 is the day
    // before. At the other end 2958466 is the midnight after the last day.
    for (double inside : {-53787.0, -53787.75, 0.0, 45658.5, 2958465.0, 2958465.999})
        EXPECT_EQ(CheckCalendarRange(inside, '.'), inside);
    for (double outside : {-53788.0, 2958466.0, 1e300}) {
        try {
            CheckCalendarRange(outside, ',');
            ADD_FAILURE() << "accepted " << outside;
        } catch (const EInvalidDate& e) {
            EXPECT_EQ(e.what(), "Invalid Date: " + FormatDateTimeNumber(outside, ',') +
                                    ". Must be between 1752-09-24 and 9999-12-31");
        }
    }
}

} // namespace
} // namespace velmoran
