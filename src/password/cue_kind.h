#pragma once

namespace velmoran {

// The two kinds of password cue: a checkbox contributes its code string while ticked, a spin
// edit always contributes the text it shows.
enum class CueKind { Checkbox, SpinEdit };

} // namespace velmoran
