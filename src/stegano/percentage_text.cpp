/*
 * Reduces the number to two rounded digits and a power of ten, then lays them out in scientific or
 * plain form. The digits are settled first because rounding can raise the exponent, which picks
 * the form.
 */
#include "percentage_text.h"

#include <cmath>

namespace velmoran {

std::string PercentageText(double percent, char decimal_separator)
{
    // percent = (digits / 10) * 10^exponent with digits from 10 to 99.
    int exponent = static_cast<int>(std::floor(std::log10(percent)));
    double mantissa = percent / std::pow(10.0, exponent);
    // The floored logarithm can be one off next to a power of ten; this brings the mantissa back
    // into 1 to 10.
    if (mantissa >= 10.0) {
        mantissa /= 10.0;
        ++exponent;
    } else if (mantissa < 1.0) {
        mantissa *= 10.0;
        --exponent;
    }
    long long digits = std::llround(mantissa * 10.0);
    // Rounding can reach three digits: 99.6 gives mantissa 9.96, then 100, which becomes 10 with
    // exponent 2 and prints as 1E2.
    if (digits >= 100) {
        digits = 10;
        ++exponent;
    }
    const char first = static_cast<char>('0' + digits / 10);
    const char second = static_cast<char>('0' + digits % 10);

    std::string text;
    if (exponent >= 2 || exponent <= -6) {
        text += first;
        if (second != '0') {
            text += decimal_separator;
            text += second;
        }
        text += 'E';
        if (exponent < 0)
            text += '-';
        text += std::to_string(std::abs(exponent));
        return text;
    }
    // Returns before the zeros are trimmed, or 50 would become 5.
    if (exponent == 1) {
        text = {first, second};
        return text;
    }
    if (exponent == 0)
        text = {first, decimal_separator, second};
    else
        text = std::string("0") + decimal_separator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + first + second;
    // Digits 20 with exponent 0 go from 2.0 to 2. and then, below, to 2.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == decimal_separator)
        text.pop_back();
    return text;
}

} // namespace velmoran
