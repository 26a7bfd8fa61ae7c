#include "picture_statistics.h"

#include "side_by_side.h"

#include <algorithm>
#include <cstddef>

namespace velmoran {
namespace {

// Each pixel looked at costs some ten times what a plain pass over it does: a second thread pays
// off from a small picture on.
constexpr long long kPixelsWorthASecondThread = 1 << 16;

std::vector<int> RowsToLookAt(int width, int height)
{
    std::vector<int> rows;
    if (width < 3 || height < 3)
        return rows;
    const long long inner = static_cast<long long>(height - 2) * width;
    const long long stride = std::max(1LL, (inner + kMostPixelsLookedAt - 1) / kMostPixelsLookedAt);
    for (long long y = 1; y + 1 < height; y += stride)
        rows.push_back(static_cast<int>(y));
    return rows;
}

// The counts of one half of the pass; the per-row sums go straight to their rows.
struct PairAndGroupCounts {
    std::array<SamplePairCounts, kChannels> pairs{};
    std::array<RsCounts, kChannels> groups{};
};

void LookAtRow(WorkingBitmap& picture, int y, std::array<RowPlanes, 3>& planes, RowChunk& chunk,
               PairAndGroupCounts& counts)
{
    const int width = picture.Width();
    planes[0].Split(picture.RowStart(y - 1));
    planes[1].Split(picture.RowStart(y));
    planes[2].Split(picture.RowStart(y + 1));
    for (int c = 0; c < kChannels; ++c) {
        const std::uint8_t* above = planes[0].Channel(c);
        const std::uint8_t* here = planes[1].Channel(c);
        const std::uint8_t* below = planes[2].Channel(c);
        AddWeightedStegoRow(above, here, below, width, chunk.weighted[static_cast<std::size_t>(c)]);
        SamplePairCounts& pairs = counts.pairs[static_cast<std::size_t>(c)];
        pairs.AddPairs(here, here + 1, width - 1);
        pairs.AddPairs(here, below, width);
        counts.groups[static_cast<std::size_t>(c)].AddRow(here, width);
        ValueCounts& values = chunk.values[static_cast<std::size_t>(c)];
        for (int x = 0; x < width; ++x)
            ++values[here[x]];
    }
}

} // namespace

PictureStatistics GatherStatistics(WorkingBitmap& picture, WorkProgress* progress)
{
    PictureStatistics statistics;
    statistics.rows = RowsToLookAt(picture.Width(), picture.Height());
    const std::size_t rows = statistics.rows.size();
    statistics.chunks.resize(std::min(rows, kMostChunks));
    const std::size_t chunks = statistics.chunks.size();
    if (progress != nullptr)
        progress->AddTotal(rows);
    // Chunk k holds the rows looked at from k * rows / chunks on. The two halves of the pass take
    // whole chunks, so that every sum is made in row order by one thread.
    std::array<PairAndGroupCounts, 2> halves;
    const auto lookAt = [&](std::size_t first, std::size_t end, PairAndGroupCounts& counts) {
        std::array<RowPlanes, 3> planes{RowPlanes(picture.Width()), RowPlanes(picture.Width()),
                                        RowPlanes(picture.Width())};
        for (std::size_t k = first; k < end; ++k)
            for (std::size_t i = k * rows / chunks; i < (k + 1) * rows / chunks; ++i) {
                LookAtRow(picture, statistics.rows[i], planes, statistics.chunks[k], counts);
                if (progress != nullptr)
                    progress->Advance(1);
            }
    };
    const long long pixels = static_cast<long long>(rows) * picture.Width();
    if (chunks >= 2 && pixels >= kPixelsWorthASecondThread)
        RunSideBySide([&] { lookAt(chunks / 2, chunks, halves[1]); }, [&] { lookAt(0, chunks / 2, halves[0]); });
    else
        lookAt(0, chunks, halves[0]);
    for (const PairAndGroupCounts& half : halves)
        for (std::size_t c = 0; c < kChannels; ++c) {
            statistics.pairs[c] += half.pairs[c];
            statistics.groups[c] += half.groups[c];
        }
    return statistics;
}

} // namespace velmoran
