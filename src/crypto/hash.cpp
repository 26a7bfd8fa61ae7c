#include "hash.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace velmoran {

void THash::UpdateText(std::string_view text)
{
    // Update counts in 32 bits; longer texts go in slices so no byte is silently dropped.
    constexpr std::size_t kSlice = std::numeric_limits<std::uint32_t>::max();
    do {
        const std::size_t n = std::min(text.size(), kSlice);
        Update(text.data(), static_cast<std::uint32_t>(n));
        text.remove_prefix(n);
    } while (!text.empty());
}

} // namespace velmoran
