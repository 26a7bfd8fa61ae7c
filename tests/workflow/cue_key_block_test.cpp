/*
 * Pins the text behind a password's key block. The table test builds a block from a phrase, a date
 * and cue snapshots and compares it with the plain hash of a spelled-out string. The second test
 * checks that the overload taking a whole CueSettings agrees with the one taking the parts, so it
 * leans on the first for the layout itself.
 */
#include "cue_key_block.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmoran {
namespace {

using KeyBlock = std::array<std::uint8_t, kKeyBlockBytes>;

KeyBlock HashOf(std::string_view text)
{
    KeyBlock key{};
    HashPhraseToKey(text, key);
    return key;
}

struct CueKeyCase {
    const char* what;
    std::optional<CalendarDate> date;
    char date_separator;
    std::vector<CueSnapshot> cues;
    const char* hashed_text; // what the key block must be the hash of
};

// With a date the text goes on as underscore, date, underscore; without one not even an underscore
// is added. The year is zero-padded, so 987 gives 0987. In the last row the spin edit counts
// through its text, 21, although its ticked flag is false.
const CueKeyCase kCueKeyCases[] = {
    {"phrase alone", std::nullopt, '/', {}, "hobnail"},
    {"date with the regional separator", CalendarDate{2025, 1, 1}, '.', {}, "hobnail_2025.01.01_"},
    {"year padded to four digits", CalendarDate{987, 3, 4}, '/', {}, "hobnail_0987/03/04_"},
    {"spin edit text after the date, unticked box left out", CalendarDate{2025, 12, 31}, '-',
     {{"FeelFine", CueKind::Checkbox, false, {}}, {"Temperature", CueKind::SpinEdit, false, "21"}},
     "hobnail_2025-12-31_21"},
};

TEST(KeyBlockOfCues, IsTheHashOfPhraseDateAndCues)
{
    const StateList state;
    for (const CueKeyCase& c : kCueKeyCases) {
        KeyBlock key{};
        KeyBlockOfCues("hobnail", c.date, c.cues, state, c.date_separator, key);
        EXPECT_EQ(key, HashOf(c.hashed_text)) << c.what;
    }
}

// The cues as set give the date only while "use calendar" is ticked, whatever the calendar shows.
TEST(KeyBlockOfCues, TakesTheCalendarOfTheCuesAsSetOnlyWhileItIsUsed)
{
    const StateList state;
    for (const bool use_calendar : {false, true}) {
        CueSettings cues;
        cues.cues = {CueSetting::Checkbox("UseCalendar", use_calendar),
                     CueSetting::SpinEdit("Temperature", 30, {-150, 200}, "30")};
        // The 13 and 45 after the day must leave no trace, since the expected date is built from
        // 2024, 2, 29 alone.
        cues.calendar = {2024, 2, 29, 13, 45, 0, 0};
        cues.common_phrase = "hobnail";
        KeyBlock from_settings{};
        KeyBlockOfCues(cues, state, '.', from_settings);
        KeyBlock expected{};
        const std::optional<CalendarDate> date =
            use_calendar ? std::optional<CalendarDate>(CalendarDate{2024, 2, 29}) : std::nullopt;
        KeyBlockOfCues("hobnail", date, cues.Snapshots(), state, '.', expected);
        EXPECT_EQ(from_settings, expected) << "use calendar: " << use_calendar;
    }
}

} // namespace
} // namespace velmoran
