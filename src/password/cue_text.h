#pragma once
// The text whose SHA-512 becomes the key block: the common phrase, the date fragment, then every
// ticked checkbox cue's code string and every spin edit's text, in catalogue order.

#include <optional>
#include <span>
#include <string_view>

#include "cue_snapshot.h"
#include "state_list.h"

namespace velmoran {

inline constexpr int kCodeLastIndex = 12; // derived code strings are 13 characters long

// The code string stored for the cue in the state text, or, when none is stored (or it is
// empty), the one derived from the cue's name.
SecretString GetPasswordCode(const StateList& state, std::string_view cue_name);

// date_fragment is present while "use calendar" is ticked. The cues come in catalogue order.
SecretString AssembleCueText(std::string_view common_phrase,
                             std::optional<std::string_view> date_fragment,
                             std::span<const CueSnapshot> cues, const StateList& state);

} // namespace velmoran
