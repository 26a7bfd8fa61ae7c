/*
 * Checks the steps from a phrase and a set of cues to a password: the cue text is assembled,
 * hashed into a key, and the key's bytes choose characters from a fixed table. Ticked checkboxes
 * add a letter code to the cue text, either stored in a StateList or derived from the cue's name.
 * Expected passwords and codes are given as table indexes and spelled out by FromAlphabet, so they
 * follow the table if its characters change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "cue_fixture.h"
#include "cue_text.h"
#include "date_fragment.h"
#include "key_block.h"
#include "password_alphabet.h"

namespace velmoran {
namespace {

using testing::Cue;
using testing::StartingCues;
using Key = std::array<std::uint8_t, kKeyBlockBytes>;

// Indexes must lie between 0 and 73, as the table has 74 entries.
std::string FromAlphabet(const std::vector<int>& indexes)
{
    std::string text;
    for (int i : indexes)
        text.push_back(PasswordAlphabet[static_cast<std::size_t>(i)]);
    return text;
}

TEST(PasswordAlphabet, HasTheFixedComposition)
{
    std::map<char, int> count;
    for (char c : PasswordAlphabet)
        ++count[c];
    // Gives two numbers for a class of characters: its entries in the table, repeats included, and
    // its different characters.
    const auto tally = [&](auto in_class) {
        int total = 0, different = 0;
        for (const auto& [c, n] : count) {
            if (in_class(c)) {
                total += n;
                ++different;
            }
        }
        return std::pair{total, different};
    };
    EXPECT_EQ(PasswordAlphabet.size(), 74u);
    EXPECT_EQ(tally([](char c) { return c >= 'A' && c <= 'Z'; }), std::pair(24, 23));
    EXPECT_EQ(tally([](char c) { return c >= 'a' && c <= 'z'; }), std::pair(23, 23));
    EXPECT_EQ(tally([](char c) { return c >= '0' && c <= '9'; }), std::pair(20, 10));
    EXPECT_EQ(count['$'], 2);
    EXPECT_EQ(count['!'], 2);
    EXPECT_EQ(count['&'], 2);
    EXPECT_EQ(count['@'], 1);
    // The counts fit together: 24 + 23 + 20 + 7 = 74 entries and 23 + 23 + 10 + 4 = 60 different
    // characters. The 14 that occur twice are the ten digits, one capital, and $, ! and &.
    EXPECT_EQ(count.size(), 60u);
    EXPECT_EQ(std::count_if(count.begin(), count.end(), [](auto& e) { return e.second == 2; }), 14);
}

// The worked examples: digest and table indexes do not depend on the table's content.
TEST(PasswordComputation, StartingCuesGiveThePublishedKeyAndPassword)
{
    struct Example {
        std::string_view phrase;
        std::string_view cue_text;
        std::string_view hex;
        std::vector<int> indexes;
    };
    // Each index is a key byte modulo 74. The first byte, E8, is 232, and 232 - 3 * 74 = 10; the
    // third, 92, is 146, which gives 72.
    const Example examples[] = {
        {"", "210", "E8EE924C1DCB782F1BF5D3CEB488FDB293E551FB8BE45457A543E8C88AA31E04",
         {10, 16, 72, 2, 29, 55, 46, 47, 27, 23, 63, 58, 32, 62, 31, 30,
          73, 7, 7, 29, 65, 6, 10, 13, 17, 67, 10, 52, 64, 15, 30, 4}},
        {"abc", "abc210", "BF8D569D45E8DB5E50EC7EF9023EE82E790D423A3DA84625D8BF23B774B37F48",
         {43, 67, 12, 9, 69, 10, 71, 20, 6, 14, 52, 27, 2, 62, 10, 46,
          47, 13, 66, 58, 61, 20, 70, 37, 68, 43, 35, 35, 42, 31, 53, 72}},
    };
    // With nothing ticked, just the two spin edits add to the phrase: 21 and 0, hence the 210 at
    // the end of both cue texts.
    const std::vector<CueSnapshot> cues = StartingCues();
    const StateList no_codes;
    for (const Example& e : examples) {
        SCOPED_TRACE(e.cue_text);
        const SecretString cue_text = AssembleCueText(e.phrase, std::nullopt, cues, no_codes);
        EXPECT_EQ(cue_text, e.cue_text);
        Key key{};
        // A byte that HashPhraseToKey left unwritten would show up as AA in the hex.
        key.fill(0xAA);
        HashPhraseToKey(cue_text, key);
        EXPECT_EQ(HexView(key), e.hex);
        EXPECT_EQ(PasswordFromKey(key), FromAlphabet(e.indexes));
    }
}

TEST(PasswordComputation, DerivedCodeIsThirteenLettersOfTheNamesDigest)
{
    EXPECT_EQ(DeriveCodeLetters("FeelFine", kCodeLastIndex),
              FromAlphabet({7, 66, 45, 5, 47, 16, 39, 27, 69, 59, 7, 25, 4}));
    // The second argument is the index of the last letter, not a length: 0 gives one letter and
    // kCodeLastIndex gives 13. The value -1 is accepted, while 64 throws.
    EXPECT_EQ(DeriveCodeLetters("FeelFine", 0), FromAlphabet({7}));
    EXPECT_EQ(DeriveCodeLetters("FeelFine", -1), "");
    EXPECT_EQ(DeriveCodeLetters("feelfine", kCodeLastIndex).size(), 13u);
    // Case counts when a code is derived, although StateList ignores it when looking names up.
    EXPECT_NE(DeriveCodeLetters("feelfine", kCodeLastIndex), DeriveCodeLetters("FeelFine", kCodeLastIndex));
    EXPECT_THROW(DeriveCodeLetters("FeelFine", 64), std::invalid_argument);
}

TEST(PasswordComputation, CueTextFollowsTheCatalogueOrder)
{
    std::vector<CueSnapshot> cues = StartingCues();
    StateList state;
    state.SetText("[PasswordCodes]\r\nRain=xyz\r\n");
    const std::string fragment = DateFragment(2025, 1, 1, '/');
    EXPECT_EQ(fragment, "_2025/01/01_");
    EXPECT_EQ(DateFragment(2025, 1, 1, '.'), "_2025.01.01_");
    // The year is padded to four digits.
    EXPECT_EQ(DateFragment(987, 12, 31, '-'), "_0987-12-31_");

    Cue(cues, "UseCalendar").ticked = true;
    // The date fragment directly follows the phrase, while the code of UseCalendar takes its
    // catalogue place between the temperature, 21, and the count, 0. The state holds no code for
    // it, so one is derived.
    EXPECT_EQ(AssembleCueText("abc", fragment, cues, state),
              "abc_2025/01/01_21" + DeriveCodeLetters("UseCalendar", 12) + "0");

    // Rain comes before Temperature in the catalogue, Gossip after it; a stored code is taken
    // as it stands, whatever its length.
    Cue(cues, "UseCalendar").ticked = false;
    // Ticked before Rain on purpose of order: the expected text still has Rain's code first.
    Cue(cues, "Gossip").ticked = true;
    Cue(cues, "Rain").ticked = true;
    // A spin edit adds its displayed text unchanged, minus sign included.
    Cue(cues, "Temperature").displayed_text = "-5";
    EXPECT_EQ(AssembleCueText("\xC3\xA9", std::nullopt, cues, state),
              "\xC3\xA9xyz-5" + DeriveCodeLetters("Gossip", 12) + "0");
}

} // namespace
} // namespace velmoran
