#pragma once
// The keyed walk: columns and rows drawn by two xorshift generators, a pixel taken at most once,
// every field masked by a keystream. A 64-byte key block seeds it: bytes 0-15 the columns,
// 16-31 the rows, 32-47 the keystream; 48-63 are not used.

#include "locality_order.h"
#include "planned_read_ahead.h"
#include "random_x_plan.h"
#include "random_x_walk.h"
#include "remainder32.h"
#include "stegano.h"
#include "visited_flags.h"
#include "xorshift128.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace velmoran {

class TRandomXStegano : public TStegano {
public:
    static constexpr std::size_t KeySize = 64;

    TRandomXStegano(WorkingBitmap& bitmap, const std::uint8_t key[KeySize]);
    ~TRandomXStegano() override;

    Pixel32* NextPixel() override;

    // 21/90 of the pixel count: a frame then uses at most 70 % of the pixels.
    std::int32_t Capacity() const override;
    static std::int32_t CapacityOf(std::int64_t pixelCount) noexcept;

    // Forgets which pixels were taken; the generators go on where they are. Leaves a plan.
    void ClearMarks() noexcept;

    // Reads the stretches `plan` drew ahead where the walk meets them, until it leaves the plan:
    // where the walk stops matching it, at ClearMarks, or when the engine goes. The plan is
    // dropped then, and must live until then.
    void FollowPlan(RandomXPlan& plan) noexcept { plan_ = &plan; }
    // The planned stretches the walk has read instead of drawing them.
    std::size_t StretchesFromPlan() const noexcept { return planned_; }
    // Of those, the ones read ahead in one sweep.
    std::size_t StretchesReadAhead() const noexcept { return readAheadStretches_; }

protected:
    std::size_t WriteGroups(std::span<const std::uint8_t> groups) override;
    std::size_t ReadGroups(std::span<std::uint8_t> groups) override;
    // A long field on a plan reads the planned stretches it will take ahead, all in one sweep.
    void BeforeReading(std::size_t pixels, std::size_t perCall) override;

private:
    // A drawn position; its flag, and then its pixel, are on their way into the cache.
    struct Candidate {
        Pixel32* pixel;
        std::size_t index;
    };

    // Each try is a cache and TLB miss on a large picture. Tries are drawn Lookahead ahead of
    // their turn, with their flag prefetched; PixelLookahead tries ahead the flag is looked at,
    // and the pixel prefetched unless it is already taken (at 70 % of a picture, four tries in
    // ten are). Tries are then resolved strictly in draw order, so the walk is the very same
    // as trying one position at a time.
    static constexpr std::size_t Lookahead = random_x_walk::Lookahead;
    static constexpr std::size_t PixelLookahead = 16;
    // A planned stretch is read in the order of the picture's memory, with nothing to draw in
    // between: its pixels are prefetched further ahead.
    static constexpr std::size_t PlannedLookahead = 64;
    // Below this many pixels a planned stretch is read on one thread: starting a thread would
    // cost more than the half saves.
    static constexpr std::size_t PlannedPixelsWorthAThread = std::size_t{1} << 16;

    // Takes the next `count` pixels of the walk and hands each, with its place i in the walk,
    // to take(candidate, i), prefetching the pixels for use in walk order; returns how many it
    // found.
    template <class Take>
    std::size_t Walk(std::size_t count, Take take);
    // Like Walk, but takes the next `count` pixels of the walk into stretchPixels_ and
    // stretchBuckets_ without a branch on their flags; returns how many it found.
    std::size_t GatherStretch(std::size_t count);
    // Whether use(pixel, i) may run on two threads at once for the two halves of a planned
    // stretch: it may when it only reads the pixel and writes its own place i.
    enum class PlannedHalves { InTurn, SideBySide };
    // Like Walk, but hands use(pixel, i) the pixels of each stretch in LocalityOrder.
    template <class Use>
    std::size_t WalkByNeighbourhood(std::size_t count, PlannedHalves halves, Use use);
    // Walks `count` pixels for use(pixel, i): long runs by neighbourhood, short ones in order.
    template <class Use>
    std::size_t WalkFor(std::size_t count, PlannedHalves halves, Use use);
    Candidate DrawCandidate(Xorshift128& columns, Xorshift128& rows) const noexcept;
    void PrefetchUnlessTaken(const Candidate& candidate) const noexcept;
    bool KeyConfinesWalk(std::size_t visited) const noexcept;

    // Whether the walk is on the plan; a walk that is not yet joins it here where it is at the
    // plan's start, and leaves it otherwise.
    bool JoinPlan();
    // The planned stretch the walk takes next when it is asked for `stretch` pixels, or nothing
    // once the walk has left the plan, which it does here when the plan does not match.
    const RandomXPlan::Stretch* PlannedStretch(std::size_t stretch);
    // How many planned stretches, from the next one on, the walk takes for ReadGroups calls of
    // `pixels` pixels in all, `perCall` at a time, as far as the plan is drawn now.
    std::size_t PlannedStretchesFor(std::size_t pixels, std::size_t perCall) const noexcept;
    // Takes the planned stretches read ahead that come next into the start of `groups`, as the
    // walk by neighbourhood would take them; returns how many pixels they held.
    std::size_t TakeReadAhead(std::span<std::uint8_t> groups);
    bool AtState(const RandomXPlan::WalkState& state) const noexcept;
    void TakeState(const RandomXPlan::WalkState& state) noexcept;
    // Whether the pixels of the planned stretches taken are marked taken as the walk leaves the
    // plan, for the walk to go on by itself, or need not be, since the flags go anyway.
    enum class PlannedFlags { CatchUp, Drop };
    // Goes on without the plan from where the walk is, and drops it.
    void LeavePlan(PlannedFlags flags) noexcept;

    Xorshift128 ColumnGenerator;
    Xorshift128 RowGenerator;
    VisitedFlags Visited;
    const std::size_t pixelCount_;
    const Remainder32 columnOf_; // output mod Width
    const Remainder32 rowOf_;    // output mod Height
    std::size_t visitedCount_ = 0;
    std::size_t missStreak_ = 0;
    bool confined_ = false;
    std::array<Candidate, Lookahead> ahead_{}; // the coming tries, the next one at aheadNext_
    std::size_t aheadNext_ = 0;
    const std::size_t stretchCapacity_;
    LocalityOrder order_;
    std::unique_ptr<Pixel32*[]> stretchPixels_;
    std::unique_ptr<std::uint32_t[]> stretchBuckets_;
    RandomXPlan* plan_ = nullptr;
    bool onPlan_ = false;      // the walk has joined the plan: its state is the plan's
    std::size_t planned_ = 0;  // planned stretches taken
    std::optional<PlannedReadAhead> readAhead_; // of the planned stretches coming next
    std::size_t readAheadStretches_ = 0;
};

} // namespace velmoran
