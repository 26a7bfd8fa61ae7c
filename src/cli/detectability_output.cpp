/*
 * Writes one DetectabilityEstimate in two forms. The table gives percentages with one decimal and
 * the caller's decimal separator; the JSON members give the shares themselves, in a form that does
 * not change with the language. Both take the plain-words line from DescribeDetectability and go
 * through the channels in the order of the estimate, with the combined figures after them.
 */
#include "detectability_output.h"

#include "json_text.h"
#include "percent_text.h"

#include <charconv>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string_view>

namespace velmoran {
namespace {

// In the order of estimate.channels: both loops use one index for the two, so there must be a name
// for each channel.
constexpr const char* kChannelNames[] = {"red", "green", "blue"};

// One decimal, so that a share of 0.0004 reads "0.0%".
std::string Percent(double share, char decimal_separator) { return PercentText(share, 1, decimal_separator); }

std::string JsonNumber(double value)
{
    // JSON has no form for NaN or infinity, so such an estimate becomes null.
    if (!std::isfinite(value))
        return "null";
    char text[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // with a point in every locale: 0.25 becomes "0.25". The longest such text has 24 characters,
    // so 32 are enough.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : "null";
}

// A name and three columns, each right-aligned under its heading.
std::string Row(std::string_view name, std::string_view weighted_stego, std::string_view sample_pairs,
                std::string_view rs)
{
    std::ostringstream row;
    // setw holds for the next item only and is set again for each column, while left and right
    // stay in force. The columns end at positions 22, 38, 52 and 60; a longer text is not cut but
    // pushes the rest of its row to the right.
    row << "  " << std::left << std::setw(20) << name << std::right << std::setw(16) << weighted_stego
        << std::setw(14) << sample_pairs << std::setw(8) << rs << '\n';
    return row.str();
}

std::string EstimatorsRow(std::string_view name, const ChannelEstimates& estimates, char decimal_separator)
{
    return Row(name, Percent(estimates.weighted_stego, decimal_separator),
               Percent(estimates.sample_pairs, decimal_separator), Percent(estimates.rs, decimal_separator));
}

std::string EstimatorsJson(const ChannelEstimates& estimates)
{
    return "{\"weighted_stego\":" + JsonNumber(estimates.weighted_stego) +
           ",\"sample_pairs\":" + JsonNumber(estimates.sample_pairs) + ",\"rs\":" + JsonNumber(estimates.rs) + "}";
}

} // namespace

std::string DetectabilityTable(const DetectabilityEstimate& estimate, char decimal_separator)
{
    std::string table = DescribeDetectability(estimate, decimal_separator) + "\n";
    table += Row("changed lowest bits", "weighted stego", "sample pairs", "RS");
    for (std::size_t c = 0; c < estimate.channels.size(); ++c)
        table += EstimatorsRow(kChannelNames[c], estimate.channels[c], decimal_separator);
    table += EstimatorsRow("all three", estimate.combined, decimal_separator);
    table += "  worst band of rows: " + Percent(estimate.worst_band, decimal_separator) + " (weighted stego)\n";
    table += "  chi-square attack: " + Percent(estimate.chi_square_rows, decimal_separator) +
             " of the rows, from the top, split as evenly as a message splits them\n";
    return table;
}

std::string DetectabilityJsonMembers(const DetectabilityEstimate& estimate)
{
    // Any verdict other than LikelyNoticed is written as "hard_to_tell", so a new verdict needs a
    // case of its own here.
    const bool noticed = estimate.verdict == DetectabilityVerdict::LikelyNoticed;
    std::string members = "\"verdict\":" + JsonString(noticed ? "likely_noticed" : "hard_to_tell") +
                          ",\"description\":" + JsonString(DescribeDetectability(estimate, '.')) +
                          ",\"reads_as_noise\":" + (estimate.reads_as_noise ? "true" : "false") + ",\"estimates\":{";
    // Each channel can end in a comma because "combined" follows in the same object, which is
    // closed after it.
    for (std::size_t c = 0; c < estimate.channels.size(); ++c)
        members += JsonString(kChannelNames[c]) + ":" + EstimatorsJson(estimate.channels[c]) + ",";
    members += "\"combined\":" + EstimatorsJson(estimate.combined) + "},\"worst_band\":" +
               JsonNumber(estimate.worst_band) + ",\"chi_square_rows\":" + JsonNumber(estimate.chi_square_rows);
    return members;
}

} // namespace velmoran
