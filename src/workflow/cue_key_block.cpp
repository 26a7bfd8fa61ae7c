/*
 * Turns the cues into key bytes. The overload for whole settings picks the date and takes
 * snapshots, then calls the other, which wipes the key, assembles one text from the phrase, date
 * fragment, cues and state, and hashes that text into the key.
 */
#include "cue_key_block.h"

#include "cue_text.h"
#include "date_fragment.h"

#include "secure_wipe.h"

#include <string>

namespace velmoran {

void KeyBlockOfCues(std::string_view common_phrase, std::optional<CalendarDate> calendar_date,
                    std::span<const CueSnapshot> cues, const StateList& state, char date_separator,
                    std::span<std::uint8_t, kKeyBlockBytes> key)
{
    SecureWipe(key.data(), key.size());
    // Without a date this stays nullopt, so AssembleCueText can tell a missing fragment from an
    // empty one.
    std::optional<std::string> fragment;
    if (calendar_date)
        fragment = DateFragment(calendar_date->year, calendar_date->month, calendar_date->day, date_separator);
    const SecretString cue_text = AssembleCueText(common_phrase, fragment, cues, state);
    HashPhraseToKey(cue_text, key);
}

void KeyBlockOfCues(const CueSettings& cues, const StateList& state, char date_separator,
                    std::span<std::uint8_t, kKeyBlockBytes> key)
{
    std::optional<CalendarDate> date;
    if (cues.UsesCalendar())
        date = CalendarDate{cues.calendar.year, cues.calendar.month, cues.calendar.day};
    KeyBlockOfCues(cues.common_phrase, date, cues.Snapshots(), state, date_separator, key);
}

} // namespace velmoran
