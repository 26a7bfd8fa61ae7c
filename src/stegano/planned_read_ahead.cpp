#include "planned_read_ahead.h"

#include "side_by_side.h"

#include <atomic>

namespace velmoran {

namespace {

// Below this many pixels the sweep runs on one thread: starting a thread would cost more than
// the second half saves.
constexpr std::size_t kPixelsWorthAThread = std::size_t{1} << 16;
// Entries are looked at in memory order, a neighbourhood at a time, but their pixels and
// groups are each a fetch of their own: both are asked for this many entries ahead.
constexpr std::size_t kLookahead = 32;

// One half of a planned stretch: its entries in neighbourhood order, and the stretch's groups.
struct Half {
    const RandomXPlan::Entry* next;
    const RandomXPlan::Entry* end;
    std::uint8_t* groups;
};

} // namespace

// The stretches one thread reads: all their halves, side by side, a neighbourhood at a time.
struct PlannedReadAhead::Part {
    std::vector<Half> halves;

    // False, with the groups partly read, when cancelled before the end.
    bool Sweep(Pixel32* const* rows, std::size_t width, RandomXPlan::PlacePacking packing, const LocalityOrder& order,
               std::uint32_t lastNeighbourhood, const std::function<bool()>& cancelled)
    {
        for (std::uint32_t neighbourhood = 0; neighbourhood <= lastNeighbourhood; ++neighbourhood) {
            if (cancelled())
                return false;
            const std::size_t beyond = order.FirstIndexOf(neighbourhood + 1);
            for (Half& half : halves)
                half.next = SweepNeighbourhood(half.next, half.end, half.groups, rows, width, packing, beyond);
        }
        return true;
    }

    // Reads the entries from `entry` on whose pixels lie before index `beyond`; returns the
    // first that does not. Everything the loop needs is a local: the group stores, bytes, could
    // alias anything held in memory.
    static const RandomXPlan::Entry* SweepNeighbourhood(const RandomXPlan::Entry* entry, const RandomXPlan::Entry* end,
                                                       std::uint8_t* groups, Pixel32* const* rows, std::size_t width,
                                                       RandomXPlan::PlacePacking packing, std::size_t beyond) noexcept
    {
        for (; entry < end; ++entry) {
            const std::uint32_t place = entry->place;
            const std::uint32_t row = packing.Row(place);
            const std::uint32_t column = packing.Column(place);
            if (std::size_t{row} * width + column >= beyond)
                break;
            if (entry + kLookahead < end) {
                const RandomXPlan::Entry coming = entry[kLookahead];
                __builtin_prefetch(rows[packing.Row(coming.place)] + packing.Column(coming.place), 0);
                __builtin_prefetch(groups + coming.position, 1);
            }
            groups[entry->position] = static_cast<std::uint8_t>(ReadGroup(rows[row][column]));
        }
        return entry;
    }
};

PlannedReadAhead::PlannedReadAhead(const RandomXPlan& plan, std::size_t first, std::size_t count,
                                   const std::vector<Pixel32*>& rows, const LocalityOrder& order,
                                   const std::function<bool()>& cancelled)
    : first_(first), starts_(count + 1, 0)
{
    for (std::size_t k = 0; k < count; ++k)
        starts_[k + 1] = starts_[k] + plan.Drawn(first + k)->found;
    const std::size_t pixels = starts_[count];
    groups_ = std::make_unique_for_overwrite<std::uint8_t[]>(pixels);
    // Two parts of about equal size, each a run of whole stretches: its own groups, and each
    // part's neighbourhoods of the picture fetched once.
    const bool twoParts = PictureWorkThreads() >= 2 && pixels >= kPixelsWorthAThread && count >= 2;
    const std::size_t middle = twoParts ? count / 2 : count;
    Part parts[2];
    for (std::size_t k = 0; k < count; ++k) {
        const RandomXPlan::Stretch& stretch = *plan.Drawn(first + k);
        const std::size_t half = stretch.found / 2;
        std::uint8_t* groups = groups_.get() + starts_[k];
        auto& halves = parts[k < middle ? 0 : 1].halves;
        halves.push_back({stretch.entries, stretch.entries + half, groups});
        halves.push_back({stretch.entries + half, stretch.entries + stretch.found, groups});
    }
    const auto width = static_cast<std::size_t>(plan.Width());
    const std::uint32_t lastNeighbourhood = order.BucketOf(width * static_cast<std::size_t>(plan.Height()) - 1);
    std::atomic<bool> complete{true};
    const auto sweep = [&](Part& part) {
        if (!part.Sweep(rows.data(), width, plan.Packing(), order, lastNeighbourhood, cancelled))
            complete.store(false);
    };
    if (twoParts)
        RunSideBySide([&] { sweep(parts[1]); }, [&] { sweep(parts[0]); });
    else
        sweep(parts[0]);
    if (!complete.load()) {
        groups_.reset();
        starts_.assign(1, 0);
    }
}

const std::uint8_t* PlannedReadAhead::Groups(std::size_t k) const noexcept
{
    if (k < first_ || k - first_ >= Stretches())
        return nullptr;
    return groups_.get() + starts_[k - first_];
}

} // namespace velmoran
