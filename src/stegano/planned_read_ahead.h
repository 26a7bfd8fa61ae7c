#pragma once
// The groups of a run of planned stretches, read ahead in one sweep over the picture. Each
// stretch's pixels lie all over the picture, so read stretch by stretch, a long message fetches
// most of the picture from memory once per stretch. Read together, neighbourhood by
// neighbourhood, each part of the picture is fetched once for all of them, and only the groups,
// a byte a pixel, are written all over.

#include "locality_order.h"
#include "pixel32.h"
#include "random_x_plan.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velmoran {

class PlannedReadAhead {
public:
    // Reads the groups of the planned stretches [first, first + count) of `plan`, which must all
    // be drawn, from the picture whose rows start at `rows`, each stretch's in the order of its
    // positions; on two threads where there are two. `order` is any LocalityOrder of a picture
    // of the plan's size: its neighbourhoods are the plan's. Gives up, holding nothing, once
    // `cancelled` says so.
    PlannedReadAhead(const RandomXPlan& plan, std::size_t first, std::size_t count,
                     const std::vector<Pixel32*>& rows, const LocalityOrder& order,
                     const std::function<bool()>& cancelled);

    // The groups of planned stretch k, or nothing when it was not read ahead.
    const std::uint8_t* Groups(std::size_t k) const noexcept;
    // How many stretches were read ahead: all asked for, or none once cancelled.
    std::size_t Stretches() const noexcept { return starts_.size() - 1; }

private:
    struct Part;

    std::size_t first_;
    std::vector<std::size_t> starts_; // where each stretch's groups start, and where the last ends
    std::unique_ptr<std::uint8_t[]> groups_;
};

} // namespace velmoran
