/*
 * Turns a share into percentage text by rounding, printing independently of the locale, then
 * swapping in the caller's separator.
 */
#include "percent_text.h"

#include <charconv>
#include <cmath>

namespace velmoran {

std::string PercentText(double share, int decimals, char decimal_separator)
{
    if (!std::isfinite(share))
        return "?";
    const double scale = std::pow(10.0, decimals);
    // Rounding before the zero test matters: at one decimal, -0.0004 becomes -0.0 here, which
    // still equals 0.0 below.
    double percent = std::round(share * 100.0 * scale) / scale;
    if (percent == 0.0)
        percent = 0.0; // no minus sign before a zero
    char text[48];
    const auto [end, error] = std::to_chars(text, text + sizeof text, percent, std::chars_format::fixed, decimals);
    std::string shown(text, error == std::errc() ? end : text);
    // With zero decimals there is no point to replace.
    if (const std::size_t point = shown.find('.'); point != std::string::npos)
        shown[point] = decimal_separator;
    return shown + "%";
}

} // namespace velmoran
