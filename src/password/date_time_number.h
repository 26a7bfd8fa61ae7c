#pragma once
// The calendar's date-time as a number: days since 30 December 1899, the time of day as the
// fraction. A negative number counts days before that date; its fraction is still the time of
// day (-1.25 is 29 December 1899, 06:00).

#include <stdexcept>
#include <string>
#include <string_view>

namespace velmoran {

struct CivilDateTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

double EncodeDateTimeNumber(const CivilDateTime& moment);
// Rounded to the millisecond.
CivilDateTime DecodeDateTimeNumber(double number);

// General floating-point format with at most 15 significant digits: 45658 for a whole day,
// 45658.5 at noon, 0.00001, an exponent only below that (1.5E-7) or from 1E15 on.
std::string FormatDateTimeNumber(double number, char decimal_separator);

// A number as a state text holds it. Thrown with the message "\"<text>\" is an invalid float".
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a number in the same format, surrounding blanks ignored. Refused with EConvertError:
// an empty text, anything holding the thousands separator, or a "." when "." is not the
// decimal separator.
double ParseDateTimeNumber(std::string_view text, char decimal_separator, char thousands_separator);

// Thrown with "Invalid Date: <number>. Must be between 1752-09-24 and 9999-12-31".
class EInvalidDate : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr double kFirstCalendarDay = -53787;  // 1752-09-24
inline constexpr double kLastCalendarDay = 2958465;  // 9999-12-31

// The number, if the calendar can show it (any time of day from the first to the last day);
// otherwise EInvalidDate, the number written as FormatDateTimeNumber does.
double CheckCalendarRange(double number, char decimal_separator);

} // namespace velmoran
