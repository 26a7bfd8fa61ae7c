/*
 * Converts between a calendar date with time of day and its day number, and between that number
 * and text. Encoding counts whole days with DaysFromCivil, shifts them to the 1899 origin and
 * attaches the time as a fraction; decoding splits the number and goes back through CivilFromDays.
 * Text passes through std::to_chars and std::from_chars, which know only a point, so the caller's
 * decimal separator is swapped in after formatting and out before parsing. Parsing does not judge
 * the range; CheckCalendarRange does, with an exception type of its own.
 */
#include "date_time_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace velmoran {
namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
// Days from 1970-01-01 back to 1899-12-30, the day numbered 0.
constexpr std::int64_t kEpochOffsetDays = 25'569;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) noexcept
{
    // Years are counted from March, so that a leap day comes last: January and February belong to
    // the year before. 1970-01-01 becomes year 1969 with day_of_year 306 and day_of_era 135080 in
    // era 4, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Integer division truncates toward zero, so a negative year is lowered by 399 first to get
    // the floor: year -1 is era -1, year_of_era 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto year_of_era = static_cast<unsigned>(y - era * 400);
    // Five months from March on hold 153 days. April, month 1 in this count, gives (153 + 2) / 5 =
    // 31, the days of March before it.
    const unsigned day_of_year = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 +
                                 static_cast<unsigned>(d) - 1;
    const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + static_cast<std::int64_t>(day_of_era) - 719468;
}

// The inverse: civil date of days since 1970-01-01.
void CivilFromDays(std::int64_t z, CivilDateTime& out) noexcept
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto day_of_era = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. The last day of an era, 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999 and so year 399; divided directly it would give 400.
    const unsigned year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const unsigned day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Undoes the month formula above: day_of_year 306 gives mp 10, which is January, and day 1.
    const unsigned mp = (5 * day_of_year + 2) / 153;
    out.day = static_cast<int>(day_of_year - (153 * mp + 2) / 5 + 1);
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Reads out.month, so it must come after it is set: January and February return to the next
    // calendar year.
    out.year = static_cast<int>(static_cast<std::int64_t>(year_of_era) + era * 400 + (out.month <= 2));
}

bool IsBlank(char c) noexcept
{
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as blanks where char is
    // signed.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view TrimBlanks(std::string_view text) noexcept
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Rewrites "[+-]digits[<sep>digits][(e|E)[+-]digits]" with "." as the separator and without a
// leading "+", as std::from_chars wants it; false for anything else.
bool NormaliseNumber(std::string_view text, char decimal_separator, std::string& out)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            out.push_back('-');
        ++i;
    }
    std::size_t mantissa_digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++mantissa_digits)
        out.push_back(text[i]);
    if (i < text.size() && text[i] == decimal_separator) {
        out.push_back('.');
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++mantissa_digits)
            out.push_back(text[i]);
    }
    // Digits on both sides of the separator count together, so ".5" and "5." pass while a lone
    // sign or separator does not.
    if (mantissa_digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        out.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            out.push_back(text[i++]);
        std::size_t exponent_digits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++exponent_digits)
            out.push_back(text[i]);
        if (exponent_digits == 0)
            return false;
    }
    // Anything left over, such as a second separator or a unit, makes the whole text invalid.
    return i == text.size();
}

} // namespace

double EncodeDateTimeNumber(const CivilDateTime& moment)
{
    const auto day = static_cast<double>(DaysFromCivil(moment.year, moment.month, moment.day) +
                                         kEpochOffsetDays);
    const double time = ((moment.hour * 60.0 + moment.minute) * 60.0 + moment.second +
                         moment.millisecond / 1000.0) / 86400.0;
    // Before the origin the time must move the number away from zero. 29 December 1899, 06:00 is
    // day -1 and time 0.25, so -1.25; adding would give -0.75, which decodes as 30 December,
    // 18:00.
    return day < 0 ? day - time : day + time;
}

CivilDateTime DecodeDateTimeNumber(double number)
{
    // Truncation rather than floor matches the encoding: -1.25 splits into day -1 and 0.25, which
    // is 21,600,000 ms or 6 hours.
    auto day = static_cast<std::int64_t>(std::trunc(number));
    auto time_ms = static_cast<std::int64_t>(std::llround(std::fabs(number - std::trunc(number)) *
                                                          kMillisecondsPerDay));
    if (time_ms == kMillisecondsPerDay) { // rounded up to the next midnight
        time_ms = 0;
        day += number < 0 ? -1 : 1;
    }
    CivilDateTime moment;
    CivilFromDays(day - kEpochOffsetDays, moment);
    moment.millisecond = static_cast<int>(time_ms % 1000);
    moment.second = static_cast<int>(time_ms / 1000 % 60);
    moment.minute = static_cast<int>(time_ms / 60'000 % 60);
    moment.hour = static_cast<int>(time_ms / 3'600'000);
    return moment;
}

std::string FormatDateTimeNumber(double number, char decimal_separator)
{
    // std::to_chars writes as C's printf does in the "C" locale, whatever locale the process
    // runs in: a German one would make printf write "45658,5" here.
    char text[64];
    char* end = std::to_chars(text, text + sizeof text - 1, number, std::chars_format::general, 15).ptr;
    *end = '\0';
    // C switches to an exponent below 0.0001, the general float format only below 0.00001:
    // between the two, 19 decimals are the 15 significant digits.
    if (const char* exponent = std::strchr(text, 'e'); exponent != nullptr && std::strcmp(exponent, "e-05") == 0) {
        end = std::to_chars(text, text + sizeof text - 1, number, std::chars_format::fixed, 19).ptr;
        // Fixed notation pads with zeros: 1.5e-05 arrives as 0.0000150000000000000 and is cut to
        // 0.000015.
        while (end[-1] == '0')
            --end;
        *end = '\0';
    }
    std::string formatted;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '.') {
            formatted.push_back(decimal_separator);
        } else if (*p == 'e') {
            // C writes e-07 or e+15; the general float format writes E-7 and E15.
            formatted.push_back('E');
            ++p;
            if (*p == '-')
                formatted.push_back('-');
            ++p;
            // Drops the padding of a two-digit exponent but keeps its last digit, so "07" becomes
            // "7".
            while (*p == '0' && p[1] != '\0')
                ++p;
            formatted += p;
            break;
        } else {
            formatted.push_back(*p);
        }
    }
    return formatted;
}

double ParseDateTimeNumber(std::string_view text, char decimal_separator, char thousands_separator)
{
    const std::string_view trimmed = TrimBlanks(text);
    std::string normalised;
    // The separators are tested first so that a grouped number is not taken for a fraction: with
    // "," as decimal separator, "45.658" is refused.
    const bool refused = trimmed.find(thousands_separator) != std::string_view::npos ||
                         (decimal_separator != '.' && trimmed.find('.') != std::string_view::npos) ||
                         !NormaliseNumber(trimmed, decimal_separator, normalised);
    double value = 0;
    if (!refused) {
        const char* end = normalised.data() + normalised.size();
        // A value too large for a double, such as 1e400, comes back as an error here and ends in
        // the same exception as malformed text.
        const auto [stop, error] = std::from_chars(normalised.data(), end, value);
        if (error == std::errc() && stop == end && std::isfinite(value))
            return value;
    }
    throw EConvertError("\"" + std::string(text) + "\" is an invalid float");
}

double CheckCalendarRange(double number, char decimal_separator)
{
    // The whole part is the day, for negative numbers too; any time of day on it counts.
    const double day = std::trunc(number);
    // -53787.75 still counts as the first day. NaN fails both comparisons and is refused.
    if (day >= kFirstCalendarDay && day <= kLastCalendarDay)
        return number;
    throw EInvalidDate("Invalid Date: " + FormatDateTimeNumber(number, decimal_separator) +
                       ". Must be between 1752-09-24 and 9999-12-31");
}

} // namespace velmoran
