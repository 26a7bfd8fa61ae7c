/*
 * Adds one power of two per ticked position; positions 32 apart share a bit and carry, so 0 and 32
 * give 2.
 */
#include "page_checksum.h"

namespace velmoran {

std::int32_t PageChecksum(std::span<const int> ticked_tab_positions)
{
    std::uint32_t sum = 0; // unsigned, so the wrap-around is defined
    for (int position : ticked_tab_positions)
        sum += std::uint32_t{1} << (static_cast<unsigned>(position) % 32);
    return static_cast<std::int32_t>(sum);
}

std::string ChecksumText(std::int32_t checksum)
{
    return std::to_string(checksum);
}

} // namespace velmoran
