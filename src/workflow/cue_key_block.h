#pragma once
// The key block of the cues, as "Password" shows it: the common phrase, the date fragment while
// the calendar takes part, and the cues' code strings and texts, hashed into 64 bytes.

#include "cue_settings.h"
#include "cue_snapshot.h"
#include "state_list.h"

#include "hash_phrase.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace velmoran {

struct CalendarDate {
    int year;
    int month;
    int day;
};

// calendar_date is present while "use calendar" is ticked; the cues come in catalogue order and
// take their code strings from the state. The key is wiped first, so that a failure leaves no
// earlier key behind.
void KeyBlockOfCues(std::string_view common_phrase, std::optional<CalendarDate> calendar_date,
                    std::span<const CueSnapshot> cues, const StateList& state, char date_separator,
                    std::span<std::uint8_t, kKeyBlockBytes> key);

// The key block of the cues as set, the date taking part while "use calendar" is ticked.
void KeyBlockOfCues(const CueSettings& cues, const StateList& state, char date_separator,
                    std::span<std::uint8_t, kKeyBlockBytes> key);

} // namespace velmoran
