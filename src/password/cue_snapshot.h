#pragma once
// What the password logic needs to know of one cue control at one moment.

#include <string>

#include "cue_kind.h"

namespace velmoran {

struct CueSnapshot {
    std::string name;            // the control's name, e.g. "FeelFine"; also its key in the state text
    CueKind kind = CueKind::Checkbox;
    bool ticked = false;         // checkboxes only
    std::string displayed_text;  // spin edits only: the text the control shows, as typed
};

} // namespace velmoran
