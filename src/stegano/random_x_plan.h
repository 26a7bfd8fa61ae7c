#pragma once
// The walk of a "Random X" extraction drawn ahead, before the picture's pixels are there. Drawing
// the walk and sorting it by neighbourhood need only the key block and the picture's size, so
// while a picture is decoded a second core can draw the walk that an extraction of the longest
// message takes, stretch by stretch, and the extraction then reads planned stretches instead of
// drawing them. An engine follows a plan only from the very state the plan starts in, takes a
// planned stretch only where it would draw the same one, marks its pixels as it reads them, and
// leaves the plan where it stops matching or where the drawing has not reached yet: its walk is
// the same pixels, generator states and flags with a plan as without.

#include "random_x_walk.h"
#include "visited_flags.h"
#include "xorshift128.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace velmoran {

class RandomXPlan {
public:
    // A drawn position: its row-major index, and its place: its column and row packed as
    // (row << columnBits) | column, which give its pixel without a division.
    struct Try {
        std::uint32_t index;
        std::uint32_t place;
    };

    // Where the walk stands: the generators, the tries drawn ahead of their turn (as in the
    // engine), the pixels taken, the misses since the last one, and whether the walk is confined.
    struct WalkState {
        Xorshift128 columns;
        Xorshift128 rows;
        std::array<Try, random_x_walk::Lookahead> ahead{};
        std::size_t aheadNext = 0;
        std::size_t visited = 0;
        std::size_t missStreak = 0;
        bool confined = false;

        void Wipe() noexcept;
    };

    // A planned pixel: where it is, and its place in its stretch.
    struct Entry {
        std::uint32_t place;
        std::uint32_t position;
    };

    // The pixels of one stretch in the order the engine reads them, and the walk's state after
    // them. The first found / 2 entries are the pixels of the positions below found / 2, the
    // rest the others; each half is in neighbourhood order.
    struct Stretch {
        std::size_t asked = 0;
        std::size_t found = 0;
        Entry* entries = nullptr;
        WalkState end;
    };

    // Has the walk of a picture of width x height pixels under the 64-byte key block drawn, on
    // the one thread that draws plans, as soon as that thread is free; the planned stretches hold
    // at most budgetBytes of entries. The thread runs only on a processor nothing else wants:
    // under load it falls behind, and an engine draws on where the plan has not reached yet.
    RandomXPlan(int width, int height, const std::uint8_t key[64], std::size_t budgetBytes);
    ~RandomXPlan();

    RandomXPlan(const RandomXPlan&) = delete;
    RandomXPlan& operator=(const RandomXPlan&) = delete;

    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    // How places are packed; a copy of it held by the caller stays in registers where a store
    // through a pixel might otherwise have the plan's bits loaded again.
    struct PlacePacking {
        unsigned columnBits;

        std::uint32_t Column(std::uint32_t place) const noexcept
        {
            return place & ((std::uint32_t{1} << columnBits) - 1);
        }
        std::uint32_t Row(std::uint32_t place) const noexcept { return place >> columnBits; }
    };
    PlacePacking Packing() const noexcept { return {columnBits_}; }

    // The state after the length and kind fields, where the first planned stretch starts, once
    // it is drawn; nothing before, or once the plan is dropped.
    const WalkState* Start() const noexcept;
    // Planned stretch k once it is drawn; nothing before, or once the plan is dropped.
    const Stretch* Drawn(std::size_t k) const noexcept;
    // Copies into `flags` the pixels the walk has taken after its first `stretches` planned
    // stretches, when the drawing ended right after them; false, and nothing copied, otherwise.
    bool CopyFlagsAfter(std::size_t stretches, VisitedFlags& flags) const noexcept;

    // Waits until the drawing has ended: all of the plan is there.
    void AwaitDrawing() const noexcept;

    // Stops drawing and gives the memory of the entries back, without waiting for the drawing
    // thread: it lets go of the rest as soon as it sees the stop. Later calls find nothing.
    void Drop() noexcept;

private:
    struct Drawing;
    class Drawer;

    const int width_;
    const int height_;
    const unsigned columnBits_;
    Drawing* drawing_; // held by the plan and by the drawing thread: see Drawer
};

} // namespace velmoran
