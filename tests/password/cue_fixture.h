#pragma once
// The real cue catalogue as snapshots, in the state the window starts in: nothing ticked,
// temperature 21, count 0.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cue_catalogue.h"
#include "cue_snapshot.h"

namespace velmoran::testing {

inline std::vector<CueSnapshot> StartingCues()
{
    std::vector<CueSnapshot> cues;
    for (const CuePageControl* control : CueCatalogue())
        cues.push_back({control->name, control->Kind(), false,
                        control->Kind() == CueKind::SpinEdit ? std::to_string(control->value) : ""});
    return cues;
}

inline CueSnapshot& Cue(std::vector<CueSnapshot>& cues, std::string_view name)
{
    for (CueSnapshot& cue : cues) {
        if (cue.name == name)
            return cue;
    }
    throw std::invalid_argument("no such cue");
}

} // namespace velmoran::testing
