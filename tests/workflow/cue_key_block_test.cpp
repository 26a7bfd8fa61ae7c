#include "cue_key_block.h"
#include "loaded_state.h"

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

// A loaded state and the window's cues come to the same key by the same rule.
TEST(KeyBlockOfCues, IsWhatALoadedStateGives)
{
    StateList state;
    const std::vector<CueSnapshot> cues = {{"Temperature", CueKind::SpinEdit, false, "30"}};
    LoadedCues loaded;
    loaded.cues = cues;
    loaded.calendar_date = CalendarDate{2024, 2, 29};
    loaded.common_phrase = "hobnail";
    KeyBlock from_state{};
    KeyOfLoadedCues(loaded, state, '.', from_state);
    KeyBlock from_window{};
    KeyBlockOfCues("hobnail", CalendarDate{2024, 2, 29}, cues, state, '.', from_window);
    EXPECT_EQ(from_state, from_window);
    EXPECT_EQ(from_state, HashOf("hobnail_2024.02.29_30"));
}

} // namespace
} // namespace velmoran
