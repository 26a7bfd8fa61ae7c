#include "random_x_stegano.h"

#include "capacity.h"
#include "side_by_side.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>

namespace velmoran {

namespace {

using random_x_walk::LongRun;
using random_x_walk::MaxStretch;

constexpr std::size_t SeedSize = 16;

// A picture without pixels has no walk at all; its divisor only has to be valid.
std::uint32_t Divisor(std::int32_t size)
{
    return size > 0 ? static_cast<std::uint32_t>(size) : 1u;
}

} // namespace

TRandomXStegano::TRandomXStegano(WorkingBitmap& bitmap, const std::uint8_t key[KeySize])
    : TStegano(bitmap),
      ColumnGenerator(key),
      RowGenerator(key + SeedSize),
      Visited(static_cast<std::size_t>(PixelCount())),
      pixelCount_(static_cast<std::size_t>(PixelCount())),
      columnOf_(Divisor(Width)),
      rowOf_(Divisor(Height)),
      stretchCapacity_(std::min(pixelCount_, MaxStretch)),
      order_(pixelCount_, stretchCapacity_),
      stretchPixels_(std::make_unique_for_overwrite<Pixel32*[]>(stretchCapacity_)),
      stretchBuckets_(std::make_unique_for_overwrite<std::uint32_t[]>(stretchCapacity_))
{
    Keystream.Seed(key + 2 * SeedSize);
    if (pixelCount_ == 0)
        return;
    for (Candidate& candidate : ahead_)
        candidate = DrawCandidate(ColumnGenerator, RowGenerator);
    for (std::size_t i = 0; i < PixelLookahead; ++i)
        PrefetchUnlessTaken(ahead_[i]);
}

TRandomXStegano::~TRandomXStegano()
{
    LeavePlan(PlannedFlags::Drop);
    ColumnGenerator.Wipe();
    RowGenerator.Wipe();
}

std::int32_t TRandomXStegano::Capacity() const { return CapacityOf(static_cast<std::int64_t>(pixelCount_)); }

std::int32_t TRandomXStegano::CapacityOf(std::int64_t pixelCount) noexcept
{
    return CapacityFraction(pixelCount, 21, 90);
}

void TRandomXStegano::ClearMarks() noexcept
{
    LeavePlan(PlannedFlags::Drop);
    // Only a taken pixel sets a flag, so with none taken there is nothing to clear.
    if (visitedCount_ > 0)
        Visited.Clear();
    visitedCount_ = 0;
    missStreak_ = 0;
    confined_ = false;
}

TRandomXStegano::Candidate TRandomXStegano::DrawCandidate(Xorshift128& columns,
                                                          Xorshift128& rows) const noexcept
{
    // Every try advances both generators, the column generator first.
    const std::uint32_t x = columnOf_(columns.Next());
    const std::uint32_t y = rowOf_(rows.Next());
    const Candidate candidate{Rows[y] + x, std::size_t{y} * static_cast<std::size_t>(Width) + x};
    Visited.Prefetch(candidate.index);
    return candidate;
}

void TRandomXStegano::PrefetchUnlessTaken(const Candidate& candidate) const noexcept
{
    // A taken pixel is not needed. The address is chosen by a mask, not a branch that would
    // be mispredicted half the time: the candidate itself, already in the cache, costs nothing.
    const auto taken = static_cast<std::uintptr_t>(Visited.Test(candidate.index));
    const std::uintptr_t choose = 0 - taken;
    const std::uintptr_t address = (reinterpret_cast<std::uintptr_t>(candidate.pixel) & ~choose) |
                                   (reinterpret_cast<std::uintptr_t>(&candidate) & choose);
    __builtin_prefetch(reinterpret_cast<const void*>(address), 1);
}

bool TRandomXStegano::KeyConfinesWalk(std::size_t visited) const noexcept
{
    return random_x_walk::KeyConfinesWalk(missStreak_, visited, pixelCount_);
}

bool TRandomXStegano::JoinPlan()
{
    if (plan_ == nullptr)
        return false;
    if (!onPlan_) {
        // A plan for another size or key block, or a walk that has gone another way, does not
        // start where the walk is.
        const RandomXPlan::WalkState* start =
            plan_->Width() == Width && plan_->Height() == Height ? plan_->Start() : nullptr;
        if (start == nullptr || !AtState(*start)) {
            LeavePlan(PlannedFlags::CatchUp);
            return false;
        }
        onPlan_ = true;
    }
    return true;
}

const RandomXPlan::Stretch* TRandomXStegano::PlannedStretch(std::size_t stretch)
{
    if (!JoinPlan())
        return nullptr;
    // A stretch the drawing has not reached yet is drawn here, and so is the rest of the walk.
    const RandomXPlan::Stretch* planned = plan_->Drawn(planned_);
    if (planned == nullptr || planned->asked != stretch) {
        LeavePlan(PlannedFlags::CatchUp);
        return nullptr;
    }
    ++planned_;
    return planned;
}

bool TRandomXStegano::AtState(const RandomXPlan::WalkState& state) const noexcept
{
    if (state.columns.State() != ColumnGenerator.State() || state.rows.State() != RowGenerator.State() ||
        state.aheadNext != aheadNext_ || state.visited != visitedCount_ || state.missStreak != missStreak_ ||
        state.confined != confined_)
        return false;
    for (std::size_t i = 0; i < Lookahead; ++i)
        if (state.ahead[i].index != ahead_[i].index)
            return false;
    return true;
}

void TRandomXStegano::TakeState(const RandomXPlan::WalkState& state) noexcept
{
    ColumnGenerator = state.columns;
    RowGenerator = state.rows;
    const RandomXPlan::PlacePacking packing = plan_->Packing();
    for (std::size_t i = 0; i < Lookahead; ++i) {
        const RandomXPlan::Try& coming = state.ahead[i];
        ahead_[i] = {Rows[packing.Row(coming.place)] + packing.Column(coming.place), coming.index};
    }
    aheadNext_ = state.aheadNext;
    visitedCount_ = state.visited;
    missStreak_ = state.missStreak;
    confined_ = state.confined;
}

void TRandomXStegano::LeavePlan(PlannedFlags flags) noexcept
{
    if (plan_ == nullptr)
        return;
    // Planned stretches are read without marking their pixels, a write to the flags of every
    // pixel that costs a quarter of the reading. The walk needs its flags only where it goes on
    // by itself: they are caught up here, from the drawing's own where it ended just where the
    // walk leaves it, else stretch by stretch.
    if (flags == PlannedFlags::CatchUp && planned_ > 0 && !plan_->CopyFlagsAfter(planned_, Visited)) {
        const RandomXPlan::PlacePacking packing = plan_->Packing();
        for (std::size_t k = 0; k < planned_; ++k) {
            const RandomXPlan::Stretch& stretch = *plan_->Drawn(k);
            for (std::size_t i = 0; i < stretch.found; ++i) {
                const std::uint32_t place = stretch.entries[i].place;
                Visited.Set(std::size_t{packing.Row(place)} * static_cast<std::size_t>(Width) + packing.Column(place));
            }
        }
    }
    readAhead_.reset();
    plan_->Drop();
    plan_ = nullptr;
    onPlan_ = false;
}

template <class Take>
std::size_t TRandomXStegano::Walk(std::size_t count, Take take)
{
    // Only the length and kind fields come before the plan; past them it is taken by stretches.
    if (onPlan_)
        LeavePlan(PlannedFlags::CatchUp);
    // Local copies stay in registers; pixel stores could alias the members.
    Xorshift128 columns = ColumnGenerator;
    Xorshift128 rows = RowGenerator;
    std::size_t next = aheadNext_;
    std::size_t visited = visitedCount_;
    std::size_t found = 0;
    while (found < count && visited < pixelCount_ && !confined_) {
        const Candidate candidate = ahead_[next];
        PrefetchUnlessTaken(ahead_[(next + PixelLookahead) % Lookahead]);
        ahead_[next] = DrawCandidate(columns, rows);
        next = (next + 1) % Lookahead;
        if (Visited.TestAndSet(candidate.index)) {
            ++missStreak_;
            confined_ = KeyConfinesWalk(visited);
            continue;
        }
        missStreak_ = 0;
        ++visited;
        take(candidate, found++);
    }
    ColumnGenerator = columns;
    RowGenerator = rows;
    aheadNext_ = next;
    visitedCount_ = visited;
    return found;
}

std::size_t TRandomXStegano::GatherStretch(std::size_t count)
{
    // Local copies of the generators stay in registers; pixel stores could alias the members.
    Xorshift128 columns = ColumnGenerator;
    Xorshift128 rows = RowGenerator;
    random_x_walk::GatherPoint at{aheadNext_, visitedCount_, missStreak_, confined_};
    const std::optional<std::size_t> found = random_x_walk::GatherFree(
        ahead_, at, Visited, pixelCount_, count, [&] { return DrawCandidate(columns, rows); },
        [&](const Candidate& candidate, std::size_t slot) {
            stretchPixels_[slot] = candidate.pixel;
            stretchBuckets_[slot] = order_.BucketOf(candidate.index);
        },
        [] { return false; });
    ColumnGenerator = columns;
    RowGenerator = rows;
    aheadNext_ = at.next;
    visitedCount_ = at.visited;
    missStreak_ = at.missStreak;
    confined_ = at.confined;
    return *found;
}

template <class Use>
std::size_t TRandomXStegano::WalkByNeighbourhood(std::size_t count, PlannedHalves halves, Use use)
{
    std::size_t done = 0;
    while (done < count) {
        const std::size_t stretch = std::min(count - done, stretchCapacity_);
        std::size_t found = 0;
        if (const RandomXPlan::Stretch* planned = PlannedStretch(stretch)) {
            found = planned->found;
            const RandomXPlan::PlacePacking packing = plan_->Packing();
            const auto pixelAt = [&](std::uint32_t place) { return Rows[packing.Row(place)] + packing.Column(place); };
            const RandomXPlan::Entry* entries = planned->entries;
            // The pixels are marked taken only when the walk leaves the plan (see LeavePlan).
            const auto useEntries = [&, done](std::size_t first, std::size_t end) {
                for (std::size_t k = first; k < end; ++k) {
                    if (k + PlannedLookahead < end)
                        __builtin_prefetch(pixelAt(entries[k + PlannedLookahead].place), 1);
                    use(pixelAt(entries[k].place), done + entries[k].position);
                }
            };
            // The halves hold the positions below found / 2 and the rest: side by side, the two
            // threads share no cache line of the groups but the one where the halves meet.
            const std::size_t half = found / 2;
            if (halves == PlannedHalves::SideBySide && found >= PlannedPixelsWorthAThread)
                RunSideBySide([&] { useEntries(half, found); }, [&] { useEntries(0, half); });
            else
                useEntries(0, found);
            TakeState(planned->end);
        } else {
            found = GatherStretch(stretch);
            order_.Sort({stretchPixels_.get(), found}, {stretchBuckets_.get(), found});
            for (std::size_t k = 0; k < found; ++k) {
                if (k + PixelLookahead < found)
                    __builtin_prefetch(order_.Pixel(k + PixelLookahead), 1);
                use(order_.Pixel(k), done + order_.Position(k));
            }
        }
        done += found;
        if (found == 0 || found < stretch)
            break;
    }
    return done;
}

template <class Use>
std::size_t TRandomXStegano::WalkFor(std::size_t count, PlannedHalves halves, Use use)
{
    if (count >= LongRun)
        return WalkByNeighbourhood(count, halves, use);
    return Walk(count, [&](const Candidate& candidate, std::size_t i) { use(candidate.pixel, i); });
}

Pixel32* TRandomXStegano::NextPixel()
{
    Pixel32* next = nullptr;
    Walk(1, [&](const Candidate& candidate, std::size_t) { next = candidate.pixel; });
    return next;
}

std::size_t TRandomXStegano::WriteGroups(std::span<const std::uint8_t> groups)
{
    return WithGroupWriter([&](auto write) {
        return WalkFor(groups.size(), PlannedHalves::InTurn,
                       [&](Pixel32* pixel, std::size_t i) { *pixel = write(*pixel, groups[i]); });
    });
}

std::size_t TRandomXStegano::ReadGroups(std::span<std::uint8_t> groups)
{
    const std::size_t ahead = groups.size() >= LongRun ? TakeReadAhead(groups) : 0;
    const std::span<std::uint8_t> rest = groups.subspan(ahead);
    if (rest.empty())
        return ahead;
    return ahead + WalkFor(rest.size(), PlannedHalves::SideBySide, [&](const Pixel32* pixel, std::size_t i) {
        rest[i] = static_cast<std::uint8_t>(ReadGroup(*pixel));
    });
}

void TRandomXStegano::BeforeReading(std::size_t pixels, std::size_t perCall)
{
    if (plan_ == nullptr || pixels < LongRun || !JoinPlan())
        return;
    const std::size_t stretches = PlannedStretchesFor(pixels, perCall);
    if (stretches == 0)
        return;
    // Reading ahead only saves time: without the memory for it, the stretches are read in turn.
    try {
        readAhead_.emplace(*plan_, planned_, stretches, Rows, order_, [this] { return Cancelled(); });
        readAheadStretches_ += readAhead_->Stretches();
    } catch (const std::bad_alloc&) {
        readAhead_.reset();
    }
}

std::size_t TRandomXStegano::PlannedStretchesFor(std::size_t pixels, std::size_t perCall) const noexcept
{
    // The calls ask in turn; each walks by neighbourhood in stretches of at most the stretch
    // capacity, as long as it is long enough to, and the plan serves the stretches it drew alike.
    std::size_t stretches = 0;
    for (std::size_t remaining = pixels; remaining > 0;) {
        const std::size_t call = std::min(remaining, perCall);
        if (call < LongRun)
            return stretches;
        for (std::size_t left = call; left > 0;) {
            const std::size_t asked = std::min(left, stretchCapacity_);
            const RandomXPlan::Stretch* planned = plan_->Drawn(planned_ + stretches);
            if (planned == nullptr || planned->asked != asked)
                return stretches;
            ++stretches;
            // A walk that ran out of pixels ends there.
            if (planned->found < asked)
                return stretches;
            left -= asked;
        }
        remaining -= call;
    }
    return stretches;
}

std::size_t TRandomXStegano::TakeReadAhead(std::span<std::uint8_t> groups)
{
    std::size_t done = 0;
    while (readAhead_ && done < groups.size()) {
        const std::uint8_t* read = readAhead_->Groups(planned_);
        if (read == nullptr) {
            readAhead_.reset(); // all of it taken
            break;
        }
        const std::size_t stretch = std::min(groups.size() - done, stretchCapacity_);
        const RandomXPlan::Stretch* planned = PlannedStretch(stretch);
        if (planned == nullptr)
            break;
        std::copy_n(read, planned->found, groups.begin() + static_cast<std::ptrdiff_t>(done));
        TakeState(planned->end);
        done += planned->found;
        if (planned->found < stretch)
            break;
    }
    return done;
}

} // namespace velmoran
