/*
 * Keeps the cue pages and their controls as constant tables and gives read-only access to them.
 * CuePages and CuePageControls expose the tables whole, while CueCatalogue filters the controls
 * once into a list of pointers, which FindCue then searches by name. Nothing is copied out of the
 * control table, so a pointer from the list or the search refers to the same entry that the span
 * shows. A control's position in the table decides its place in the catalogue; its tab and its
 * coordinates have no influence on that.
 */
#include "cue_catalogue.h"

#include <array>
#include <cstring>

namespace velmoran {
namespace {

// The index in this array is what a control's page field refers to, so the rows must stay in step
// with those numbers: moving "Weather" from index 1 would put Temperature, whose page is 1, under
// another caption. The array's size is fixed by kCuePageCount. A row too many does not compile,
// but a row too few does, and leaves a last page whose name and caption are null pointers.
constexpr std::array<CuePage, kCuePageCount> kPages{{
    {"WellBeingSheet", "Well being"},
    {"WeatherSheet", "Weather"},
    {"ParkSheet", "Park/Forest"},
    {"CalendarSheet", "Calendar"},
    {"GardenSheet", "Garden"},
    {"NewsSheet", "News"},}};

// name, kind, page, text, tab, left, top, width, height, minimum, maximum, value, tag, right-aligned, buddy
constexpr CuePageControl kControls[] = {
    {"FeelFine", PageControlKind::Checkbox, 0, "I feel fine", 0, 8, 8, 0, 23, 0, 0, 0, kCueTag},
    {"Terrific", PageControlKind::Checkbox, 0, "I feel terrific", 1, 8, 32, 0, 23, 0, 0, 0, kCueTag},
    {"Sleepy", PageControlKind::Checkbox, 0, "sleepy", 2, 8, 56, 0, 23, 0, 0, 0, kCueTag},
    {"Tired", PageControlKind::Checkbox, 0, "tired", 3, 8, 80, 0, 23, 0, 0, 0, kCueTag},
    {"Jogging", PageControlKind::Checkbox, 0, "Jogging", 7, 176, 8, 0, 23, 0, 0, 0, kCueTag},
    {"RideAbike", PageControlKind::Checkbox, 0, "ride a bike", 8, 176, 32, 0, 23, 0, 0, 0, kCueTag},
    {"Gym", PageControlKind::Checkbox, 0, "gym", 9, 176, 56, 0, 23, 0, 0, 0, kCueTag},
    {"SwimmingPool", PageControlKind::Checkbox, 0, "swimming pool", 10, 176, 80, 0, 23, 0, 0, 0, kCueTag},
    {"Yoga", PageControlKind::Checkbox, 0, "yoga", 11, 176, 104, 0, 23, 0, 0, 0, kCueTag},
    {"CouldntSleep", PageControlKind::Checkbox, 0, "couldn't sleep", 12, 328, 8, 0, 23, 0, 0, 0, kCueTag},
    {"Headache", PageControlKind::Checkbox, 0, "headache", 13, 328, 32, 0, 23, 0, 0, 0, kCueTag},
    {"Sick", PageControlKind::Checkbox, 0, "sick", 4, 8, 104, 0, 23, 0, 0, 0, kCueTag},
    {"SoreThroat", PageControlKind::Checkbox, 0, "sore throat", 14, 328, 56, 0, 23, 0, 0, 0, kCueTag},
    {"JustCold", PageControlKind::Checkbox, 0, "just cold", 5, 8, 128, 0, 23, 0, 0, 0, kCueTag},
    {"Cough", PageControlKind::Checkbox, 0, "cough", 15, 328, 80, 0, 23, 0, 0, 0, kCueTag},
    {"RunningNose", PageControlKind::Checkbox, 0, "running nose", 16, 328, 104, 0, 23, 0, 0, 0, kCueTag},
    {"Dizziness", PageControlKind::Checkbox, 0, "Dizziness", 17, 328, 128, 0, 23, 0, 0, 0, kCueTag},
    {"Hungry", PageControlKind::Checkbox, 0, "hungry", 6, 8, 152, 0, 23, 0, 0, 0, kCueTag},
    {"Checksum1", PageControlKind::ChecksumEdit, 0, "Checksum doesn't take part in password calculation. It is just for the user to validate/compare page information.", 18, 480, 232, 80, 27, 0, 0, 0, kFirstChecksumTag},
    {"Label4", PageControlKind::Label, 0, "Checksum:", -1, 392, 232, 80, 0, 0, 0, 0, 0, true, "Checksum1"},
    {"Sunshine", PageControlKind::Checkbox, 1, "sunshine", 0, 8, 8, 0, 23, 0, 0, 0, kCueTag},
    {"Windy", PageControlKind::Checkbox, 1, "windy", 2, 8, 72, 0, 23, 0, 0, 0, kCueTag},
    {"Clouds", PageControlKind::Checkbox, 1, "clouds", 8, 192, 8, 0, 23, 0, 0, 0, kCueTag},
    {"Breeze", PageControlKind::Checkbox, 1, "nice breeze", 1, 8, 40, 0, 23, 0, 0, 0, kCueTag},
    {"GustsOfWind", PageControlKind::Checkbox, 1, "gusts of wind", 3, 8, 104, 0, 23, 0, 0, 0, kCueTag},
    {"Rain", PageControlKind::Checkbox, 1, "rain", 4, 8, 136, 0, 23, 0, 0, 0, kCueTag},
    {"Downpour", PageControlKind::Checkbox, 1, "downpour", 5, 8, 168, 0, 23, 0, 0, 0, kCueTag},
    {"Cold", PageControlKind::Checkbox, 1, "cold", 14, 408, 40, 0, 23, 0, 0, 0, kCueTag},
    {"Freezing", PageControlKind::Checkbox, 1, "freezing", 13, 408, 8, 0, 23, 0, 0, 0, kCueTag},
    {"Warm", PageControlKind::Checkbox, 1, "warm", 15, 408, 72, 0, 23, 0, 0, 0, kCueTag},
    {"Hot", PageControlKind::Checkbox, 1, "Hot", 16, 408, 104, 0, 23, 0, 0, 0, kCueTag},
    {"Temperature", PageControlKind::SpinEdit, 1, "", 17, 408, 136, 74, 27, -150, 200, 21, kCueTag},
    {"Label2", PageControlKind::Label, 1, "temperature:", -1, 288, 136, 112, 0, 0, 0, 0, 0, true, "Temperature"},
    {"TempScale", PageControlKind::Label, 1, "\xC2\xB0" "C", -1, 488, 137, 24, 0, 0, 0, 0, 0, false},
    {"Fahrenheit", PageControlKind::Checkbox, 1, "Fahrenheit", 18, 408, 168, 0, 23, 0, 0, 0, kCueTag},
    {"Snow", PageControlKind::Checkbox, 1, "snow", 6, 8, 200, 0, 23, 0, 0, 0, kCueTag},
    {"Hail", PageControlKind::Checkbox, 1, "hail", 7, 8, 232, 0, 23, 0, 0, 0, kCueTag},
    {"HeavyClouds", PageControlKind::Checkbox, 1, "heavy clouds", 9, 192, 40, 0, 23, 0, 0, 0, kCueTag},
    {"StormyClouds", PageControlKind::Checkbox, 1, "stormy clouds", 10, 192, 72, 0, 23, 0, 0, 0, kCueTag},
    {"Storm", PageControlKind::Checkbox, 1, "storm", 11, 192, 104, 0, 23, 0, 0, 0, kCueTag},
    {"Rainbow", PageControlKind::Checkbox, 1, "rainbow", 12, 192, 232, 0, 23, 0, 0, 0, kCueTag},
    {"Checksum2", PageControlKind::ChecksumEdit, 1, "Verify temperature separately", 19, 480, 232, 80, 27, 0, 0, 0, kFirstChecksumTag + 1},
    {"Label5", PageControlKind::Label, 1, "Checksum:", -1, 392, 232, 80, 0, 0, 0, 0, 0, true, "Checksum2"},
    {"Tranquility", PageControlKind::Checkbox, 2, "tranquility", 0, 16, 16, 0, 23, 0, 0, 0, kCueTag},
    {"SeenVelmoran", PageControlKind::Checkbox, 2, "have seen a velmoran", 1, 16, 48, 0, 23, 0, 0, 0, kCueTag},
    {"Rabbit", PageControlKind::Checkbox, 2, "rabbit", 2, 16, 80, 0, 23, 0, 0, 0, kCueTag},
    {"Rat", PageControlKind::Checkbox, 2, "rat", 3, 16, 112, 0, 23, 0, 0, 0, kCueTag},
    {"Fox", PageControlKind::Checkbox, 2, "fox", 4, 16, 144, 0, 23, 0, 0, 0, kCueTag},
    {"Dog", PageControlKind::Checkbox, 2, "dog", 5, 16, 176, 0, 23, 0, 0, 0, kCueTag},
    {"OtherPeople", PageControlKind::Checkbox, 2, "other people", 6, 16, 208, 0, 23, 0, 0, 0, kCueTag},
    {"FallenTree", PageControlKind::Checkbox, 2, "fallen tree", 7, 240, 16, 0, 23, 0, 0, 0, kCueTag},
    {"Puddles", PageControlKind::Checkbox, 2, "puddles", 8, 240, 48, 0, 23, 0, 0, 0, kCueTag},
    {"Mud", PageControlKind::Checkbox, 2, "mud", 9, 240, 80, 0, 23, 0, 0, 0, kCueTag},
    {"Stream", PageControlKind::Checkbox, 2, "stream", 10, 240, 112, 0, 23, 0, 0, 0, kCueTag},
    {"River", PageControlKind::Checkbox, 2, "river", 12, 240, 176, 0, 23, 0, 0, 0, kCueTag},
    {"Lake", PageControlKind::Checkbox, 2, "lake", 13, 240, 208, 0, 23, 0, 0, 0, kCueTag},
    {"Creek", PageControlKind::Checkbox, 2, "creek", 11, 240, 144, 0, 23, 0, 0, 0, kCueTag},
    {"Fishing", PageControlKind::Checkbox, 2, "fishing", 14, 408, 16, 0, 23, 0, 0, 0, kCueTag},
    {"WatchingBirds", PageControlKind::Checkbox, 2, "watching birds", 15, 408, 48, 0, 23, 0, 0, 0, kCueTag},
    {"Hunting", PageControlKind::Checkbox, 2, "hunting", 16, 408, 80, 0, 23, 0, 0, 0, kCueTag},
    {"Deer", PageControlKind::Checkbox, 2, "deer", 17, 408, 112, 0, 23, 0, 0, 0, kCueTag},
    {"SmallGame", PageControlKind::Checkbox, 2, "small game", 18, 408, 144, 0, 23, 0, 0, 0, kCueTag},
    {"Checksum3", PageControlKind::ChecksumEdit, 2, "Checksum doesn't take part in password calculation. It is just for the user to validate/compare page information.", 19, 480, 232, 80, 27, 0, 0, 0, kFirstChecksumTag + 2},
    {"Label6", PageControlKind::Label, 2, "Checksum:", -1, 392, 232, 80, 0, 0, 0, 0, 0, true, "Checksum3"},
    {"Calendar", PageControlKind::Calendar, 3, "", 0, 8, 8, 264, 216, 0, 0, 0, 0},
    {"UseCalendar", PageControlKind::Checkbox, 3, "use calendar", 1, 8, 232, 0, 23, 0, 0, 0, kCueTag},
    {"Tomorrow", PageControlKind::Checkbox, 3, "tomorrow", 2, 288, 8, 0, 23, 0, 0, 0, kCueTag},
    {"Yesterday", PageControlKind::Checkbox, 3, "yesterday", 3, 288, 40, 0, 23, 0, 0, 0, kCueTag},
    {"Birthday", PageControlKind::Checkbox, 3, "birthday", 4, 288, 72, 0, 23, 0, 0, 0, kCueTag},
    {"Anniversary", PageControlKind::Checkbox, 3, "anniversary", 5, 288, 104, 0, 23, 0, 0, 0, kCueTag},
    {"Holiday", PageControlKind::Checkbox, 3, "holiday", 6, 288, 136, 0, 23, 0, 0, 0, kCueTag},
    {"TimeOff", PageControlKind::Checkbox, 3, "time off", 7, 288, 168, 0, 23, 0, 0, 0, kCueTag},
    {"Mother", PageControlKind::Checkbox, 3, "mother", 9, 424, 8, 0, 23, 0, 0, 0, kCueTag},
    {"Father", PageControlKind::Checkbox, 3, "father", 10, 424, 40, 0, 23, 0, 0, 0, kCueTag},
    {"Sister", PageControlKind::Checkbox, 3, "sister", 11, 424, 72, 0, 23, 0, 0, 0, kCueTag},
    {"Brother", PageControlKind::Checkbox, 3, "brother", 12, 424, 104, 0, 23, 0, 0, 0, kCueTag},
    {"Uncle", PageControlKind::Checkbox, 3, "uncle", 13, 424, 136, 0, 23, 0, 0, 0, kCueTag},
    {"Aunt", PageControlKind::Checkbox, 3, "aunt", 14, 424, 168, 0, 23, 0, 0, 0, kCueTag},
    {"Cousin", PageControlKind::Checkbox, 3, "cousin", 15, 424, 200, 0, 23, 0, 0, 0, kCueTag},
    {"Friend", PageControlKind::Checkbox, 3, "friend", 8, 288, 200, 0, 23, 0, 0, 0, kCueTag},
    {"Checksum4", PageControlKind::ChecksumEdit, 3, "Verify calendar date separately.", 16, 480, 232, 80, 27, 0, 0, 0, kFirstChecksumTag + 3},
    {"Label7", PageControlKind::Label, 3, "Checksum:", -1, 392, 232, 80, 0, 0, 0, 0, 0, true, "Checksum4"},
    {"Seeds", PageControlKind::Checkbox, 4, "seeds", 0, 16, 8, 0, 23, 0, 0, 0, kCueTag},
    {"Seedlings", PageControlKind::Checkbox, 4, "seedlings", 1, 16, 40, 0, 23, 0, 0, 0, kCueTag},
    {"PruningScissors", PageControlKind::Checkbox, 4, "pruning scissors", 7, 216, 8, 0, 23, 0, 0, 0, kCueTag},
    {"Slugs", PageControlKind::Checkbox, 4, "slugs", 2, 16, 72, 0, 23, 0, 0, 0, kCueTag},
    {"RaisedBeds", PageControlKind::Checkbox, 4, "raised beds", 3, 16, 104, 0, 23, 0, 0, 0, kCueTag},
    {"Planters", PageControlKind::Checkbox, 4, "planters", 4, 16, 136, 0, 23, 0, 0, 0, kCueTag},
    {"Bucket", PageControlKind::Checkbox, 4, "bucket", 8, 216, 40, 0, 23, 0, 0, 0, kCueTag},
    {"Apples", PageControlKind::Checkbox, 4, "apples", 13, 400, 8, 0, 23, 0, 0, 0, kCueTag},
    {"Blackberry", PageControlKind::Checkbox, 4, "blackberry", 14, 400, 40, 0, 23, 0, 0, 0, kCueTag},
    {"Raspberry", PageControlKind::Checkbox, 4, "raspberry", 15, 400, 72, 0, 23, 0, 0, 0, kCueTag},
    {"Strawberry", PageControlKind::Checkbox, 4, "strawberry", 16, 400, 104, 0, 23, 0, 0, 0, kCueTag},
    {"Tomatoes", PageControlKind::Checkbox, 4, "tomatoes", 17, 401, 136, 0, 23, 0, 0, 0, kCueTag},
    {"Potatoes", PageControlKind::Checkbox, 4, "potatoes", 18, 400, 168, 0, 23, 0, 0, 0, kCueTag},
    {"Flowers", PageControlKind::Checkbox, 4, "flowers", 19, 400, 200, 0, 23, 0, 0, 0, kCueTag},
    {"Shed", PageControlKind::Checkbox, 4, "shed", 9, 216, 72, 0, 23, 0, 0, 0, kCueTag},
    {"Soil", PageControlKind::Checkbox, 4, "soil", 5, 16, 168, 0, 23, 0, 0, 0, kCueTag},
    {"Compost", PageControlKind::Checkbox, 4, "compost", 6, 16, 200, 0, 23, 0, 0, 0, kCueTag},
    {"Polytunnel", PageControlKind::Checkbox, 4, "polytunnel", 11, 216, 136, 0, 23, 0, 0, 0, kCueTag},
    {"Greenhouse", PageControlKind::Checkbox, 4, "greenhouse", 12, 216, 168, 0, 23, 0, 0, 0, kCueTag},
    {"Tools", PageControlKind::Checkbox, 4, "tools", 10, 216, 104, 0, 23, 0, 0, 0, kCueTag},
    {"Checksum5", PageControlKind::ChecksumEdit, 4, "Checksum doesn't take part in password calculation. It is just for the user to validate/compare page information.", 20, 480, 232, 80, 27, 0, 0, 0, kFirstChecksumTag + 4},
    {"Label8", PageControlKind::Label, 4, "Checksum:", -1, 392, 232, 80, 0, 0, 0, 0, 0, true, "Checksum5"},
    {"Earthquake", PageControlKind::Checkbox, 5, "earthquake", 10, 216, 8, 0, 23, 0, 0, 0, kCueTag},
    {"Volcano", PageControlKind::Checkbox, 5, "volcano", 11, 216, 40, 0, 23, 0, 0, 0, kCueTag},
    {"Tsunami", PageControlKind::Checkbox, 5, "tsunami", 12, 216, 72, 0, 23, 0, 0, 0, kCueTag},
    {"Tornado", PageControlKind::Checkbox, 5, "tornado", 13, 216, 104, 0, 23, 0, 0, 0, kCueTag},
    {"Accident", PageControlKind::Checkbox, 5, "accident", 1, 8, 40, 0, 23, 0, 0, 0, kCueTag},
    {"Bus", PageControlKind::Checkbox, 5, "bus", 3, 64, 72, 0, 23, 0, 0, 0, kCueTag},
    {"Lorry", PageControlKind::Checkbox, 5, "lorry", 4, 120, 72, 0, 23, 0, 0, 0, kCueTag},
    {"Fire", PageControlKind::Checkbox, 5, "fire", 5, 9, 104, 0, 23, 0, 0, 0, kCueTag},
    {"Explosion", PageControlKind::Checkbox, 5, "explosion", 6, 8, 136, 0, 23, 0, 0, 0, kCueTag},
    {"Riots", PageControlKind::Checkbox, 5, "riots", 7, 8, 168, 0, 23, 0, 0, 0, kCueTag},
    {"Protests", PageControlKind::Checkbox, 5, "protests", 8, 8, 200, 0, 23, 0, 0, 0, kCueTag},
    {"Demonstration", PageControlKind::Checkbox, 5, "demonstration", 9, 8, 232, 0, 23, 0, 0, 0, kCueTag},
    {"Collision", PageControlKind::Checkbox, 5, "collision", 0, 9, 8, 0, 23, 0, 0, 0, kCueTag},
    {"Car", PageControlKind::Checkbox, 5, "car", 2, 8, 72, 0, 23, 0, 0, 0, kCueTag},
    {"Hurricane", PageControlKind::Checkbox, 5, "hurricane", 14, 216, 136, 0, 23, 0, 0, 0, kCueTag},
    {"Scandal", PageControlKind::Checkbox, 5, "scandal", 15, 392, 8, 0, 23, 0, 0, 0, kCueTag},
    {"Corruption", PageControlKind::Checkbox, 5, "corruption", 16, 392, 40, 0, 23, 0, 0, 0, kCueTag},
    {"Gossip", PageControlKind::Checkbox, 5, "gossip", 17, 392, 72, 0, 23, 0, 0, 0, kCueTag},
    {"Hero", PageControlKind::Checkbox, 5, "hero", 18, 392, 104, 0, 23, 0, 0, 0, kCueTag},
    {"HowMany", PageControlKind::SpinEdit, 5, "", 20, 392, 168, 103, 27, 0, 10000, 0, kCueTag},
    {"Label3", PageControlKind::Label, 5, "How many:", -1, 296, 168, 89, 0, 0, 0, 0, 0, true, "HowMany"},
    {"Charity", PageControlKind::Checkbox, 5, "charity", 19, 392, 136, 0, 23, 0, 0, 0, kCueTag},
    {"Checksum6", PageControlKind::ChecksumEdit, 5, "Verify \"how many\" separately.", 21, 480, 232, 80, 27, 0, 0, 0, kFirstChecksumTag + 5},
    {"Label9", PageControlKind::Label, 5, "Checksum:", -1, 392, 232, 80, 0, 0, 0, 0, 0, true, "Checksum6"},};

} // namespace

// A view of static storage, valid for the whole run. Its index is the page number: Temperature has
// page 1, so its page is CuePages()[1], "WeatherSheet".
std::span<const CuePage> CuePages() { return kPages; }

// The view includes labels, checksum fields and the calendar, 128 entries in all, so its indexes
// are not cue indexes. The first page takes 20 entries but has 18 cues, which puts Sunshine at
// index 20 here and at 18 in CueCatalogue(). Its length follows the table without a separate count
// to maintain. Texts outside ASCII are written as UTF-8 bytes: TempScale's "C" stands in a literal
// of its own because the hex escape before it would otherwise take that letter as another digit.
std::span<const CuePageControl> CuePageControls() { return kControls; }

// Row order, not tab order, is what callers get. Sick has tab 4 but is the twelfth row of its
// page, so it sits at index 11, while Jogging, with tab 7, sits at index 4. Sorting the rows by
// tab would look harmless on screen, where the coordinates are given separately, yet it would
// change the order in which AssembleCueText joins the codes of ticked cues, and so the password
// text for the same choices.
const std::vector<const CuePageControl*>& CueCatalogue()
{
    // The lambda runs once, on the first call, and C++ makes other threads that arrive meanwhile
    // wait for it to finish. After that the vector is not modified, so callers can read it at the
    // same time without a lock. Building it on first use also avoids depending on the order in
    // which static objects of different source files are initialised.
    static const std::vector<const CuePageControl*> cues = [] {
        // Holds addresses of table entries, not copies. The vector may move its own storage while
        // it grows, but the entries it points to stay where they are.
        std::vector<const CuePageControl*> list;
        // The reference matters: with a copy per iteration, the stored address would be that of a
        // loop variable that is gone after the pass. IsCue looks at the tag alone, not at the
        // kind. Calendar and the labels have tag 0 and checksum fields have 1000 to 1005, which
        // leaves the 112 entries tagged 9. A label given tag 9 by mistake would enter the list,
        // and Kind() would report it as a checkbox, since it singles out only spin edits.
        for (const CuePageControl& control : kControls)
            if (control.IsCue())
                list.push_back(&control);
        // Returned by value into the static variable, so no reference to the lambda's local list
        // survives. The pointers in it keep their table order.
        return list;
    }();
    // The same vector is returned on each call, so a caller may keep the reference or an index
    // into it for the rest of the run.
    return cues;
}

// Finds cues only, not controls in general: "UseCalendar" gives an entry, while "Calendar",
// "Label2" and "Checksum1" give nullptr although they are in the table. The name must be a
// non-null, zero-terminated string because it goes straight to strcmp. The result points into the
// constant table, so the caller must not free it and may keep it.
const CuePageControl* FindCue(const char* name)
{
    // A linear search over 112 entries at most. The comparison is exact and case-sensitive, so
    // "feelfine" does not match "FeelFine". If two cues shared a name, the earlier row would win
    // and the later one could not be reached through this function.
    for (const CuePageControl* cue : CueCatalogue())
        if (std::strcmp(cue->name, name) == 0)
            return cue;
    // Reached for an unknown name as well as for a control that is not a cue, and the caller can't
    // tell the two apart from the result.
    return nullptr;
}

} // namespace velmoran
