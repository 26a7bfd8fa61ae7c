// A cue page's checksum, as its field shows it, from the cues as they are set.

#include "cue_settings.h"

#include "cue_catalogue.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace velmoran {
namespace {

CueSettings Ticking(std::initializer_list<const char*> names)
{
    CueSettings cues = FreshCueSettings(LocalNow());
    for (const char* name : names)
        cues.Find(name)->ticked = true;
    return cues;
}

struct ChecksumCase {
    const char* name;
    std::initializer_list<const char*> ticked;
    int page;
    const char* shown;
};

// Each ticked box of the page adds 2 to the power of its tab position (FeelFine 0, Jogging 7,
// Hungry 6 on "Well being"; Fahrenheit 18 on "Weather", UseCalendar 1 on "Calendar"); boxes of other pages and numbers
// count for nothing.
TEST(PageChecksumTextTest, SumsTheTabPositionsOfThePagesTickedBoxes)
{
    const ChecksumCase cases[] = {
        {"nothing ticked", {}, 0, "0"},
        {"two boxes", {"FeelFine", "Jogging"}, 0, "129"},
        {"three boxes", {"FeelFine", "Jogging", "Hungry"}, 0, "193"},
        {"a box of another page", {"FeelFine", "Sunshine"}, 1, "1"},
        {"the scale box", {"Fahrenheit"}, 1, "262144"},
        {"the page of the calendar", {"UseCalendar"}, 3, "2"},
    };
    for (const ChecksumCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageChecksumText(Ticking(c.ticked), c.page), c.shown);
    }
}

// Every box of a page ticked: one bit for each tab position the page's boxes take.
TEST(PageChecksumTextTest, EveryBoxOfAPageTickedSetsABitForEach)
{
    CueSettings cues = FreshCueSettings(LocalNow());
    for (CueSetting& cue : cues.cues)
        cue.ticked = cue.kind == CueKind::Checkbox;
    std::int64_t expected = 0;
    for (const CuePageControl* control : CueCatalogue())
        if (control->page == 0 && control->Kind() == CueKind::Checkbox)
            expected += std::int64_t{1} << control->tab;
    EXPECT_EQ(PageChecksumText(cues, 0), std::to_string(expected));
    EXPECT_EQ(PageChecksumText(cues, 0), "262143");
}

} // namespace
} // namespace velmoran
