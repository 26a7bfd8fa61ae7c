#pragma once
// The cues a state text sets in a window that has just started: what "Load state" leaves in the
// window, worked out without one, so that the command line makes the window's password from the
// same file.

#include "cue_key_block.h"
#include "cue_snapshot.h"
#include "state_list.h"

#include "hash_phrase.h"
#include "secret_string.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmoran {

struct LoadedCues {
    std::vector<CueSnapshot> cues;              // catalogue order, spin edits by the text they show
    std::optional<CalendarDate> calendar_date;  // present while "use calendar" is ticked
    SecretString common_phrase;
};

// Ticks exactly as the state says; "Fahrenheit" switches the temperature from the starting 21 °C
// and its range; the temperature and the count take the state's numbers, clamped into their
// ranges; the phrase is replaced unless the state's is empty. Throws EConvertError or
// EInvalidDate, with the window's message, when "use calendar" is ticked and the calendar line
// is not a date the calendar can show.
LoadedCues CuesAfterLoading(const StateList& state, char decimal_separator, char thousands_separator);

// The key block of the cues: code strings come from the state, the date (while it takes part)
// with the regional date separator.
void KeyOfLoadedCues(const LoadedCues& loaded, const StateList& state, char date_separator,
                     std::span<std::uint8_t, kKeyBlockBytes> key);

} // namespace velmoran
