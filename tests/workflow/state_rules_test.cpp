/*
 * Pins down how a saved state text is read, applied to cue settings, written back and judged on
 * loading. Most tests parse a literal text into a StateList, hand it to ApplyState with settings
 * and separators, and look into the returned cues, the notes on unrestored values and the failure.
 * The expectations fix an order inside ApplyState: ticks and the switch of temperature scale come
 * first, then the calendar, then numbers, phrase and caption. The later tests go the other way,
 * from settings to text through CaptureState and DefaultState, and then check TakeStateText,
 * LoadStateText and the wording of the messages.
 */
#include "state_messages.h"
#include "state_rules.h"

#include "state_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmoran {
namespace {

// The hour of 12 lets a test tell an untouched calendar from one set by a state, whose whole
// number would mean midnight.
const CivilDateTime kNoon{2025, 1, 1, 12, 0, 0, 0};

StateList StateOf(const std::string& text)
{
    StateList state;
    state.SetText(text);
    return state;
}

// Find is called on non-const settings, hence the cast. Its result is dereferenced unchecked, so
// the name must be that of an existing cue, and the reference lasts only as long as the settings
// passed in.
const CueSetting& Cue(const CueSettings& cues, std::string_view name)
{
    return *const_cast<CueSettings&>(cues).Find(name);
}

// The point is the decimal separator here, so a calendar line such as 45658.25 can be read.
AppliedState AppliedToFresh(const std::string& text)
{
    return ApplyState(StateOf(text), FreshCueSettings(kNoon), '.', ',');
}

// The expected range is the one after applying, since a switch of scale replaces it. The
// unrestored notes are compared whole, so an additional note fails a case as well.
struct SpinCase {
    const char* what;
    std::string state;
    int temperature;
    SpinRange range;
    std::vector<std::string> unrestored;
};

TEST(ApplyState, SetsTheTemperatureAsTheWindowShowsIt)
{
    // A number in the state is taken on the scale the window shows after the ticks: with
    // Fahrenheit ticked, 200 is not converted but clamped to 158. The Fahrenheit range is -70 to
    // 70 Celsius converted: -70 * 1.8 + 32 = -94 and 70 * 1.8 + 32 = 158. The key works with and
    // without its underscore.
    const SpinCase cases[] = {
        {"untouched", "[PasswordState]\r\n", 21, {-150, 200}, {}},
        {"ticking Fahrenheit converts 21 C", "[PasswordState]\r\n_Fahrenheit=1\r\n", 70, {-94, 158}, {}},
        {"a number within the range", "[PasswordState]\r\nTemperature=-40\r\n", -40, {-150, 200}, {}},
        {"blanks around the number", "[PasswordState]\r\n_Temperature= 12 \r\n", 12, {-150, 200}, {}},
        {"clamped beyond the range", "[PasswordState]\r\n_Temperature=99999\r\n", 200, {-150, 200},
         {"Temperature: the state holds 99999, the window shows 200"}},
        {"clamped in Fahrenheit", "[PasswordState]\r\n_Fahrenheit=1\r\n_Temperature=200\r\n", 158, {-94, 158},
         {"Temperature: the state holds 200, the window shows 158"}},
        {"not a number leaves it", "[PasswordState]\r\n_Temperature=warm\r\n", 21, {-150, 200},
         {"Temperature: the state holds warm, the window shows 21"}},
        {"a long stray text shortened", "[PasswordState]\r\n_Temperature=" + std::string(50, 'x') + "\r\n", 21,
         {-150, 200}, {"Temperature: the state holds " + std::string(40, 'x') + "..., the window shows 21"}},
    };
    for (const SpinCase& c : cases) {
        const AppliedState applied = AppliedToFresh(c.state);
        const CueSetting& temperature = Cue(applied.cues, kTemperatureCue);
        EXPECT_EQ(temperature.value, c.temperature) << c.what;
        // The text in the field has to follow the number, also after clamping or conversion.
        EXPECT_EQ(temperature.shown_text, std::to_string(c.temperature)) << c.what;
        EXPECT_EQ(temperature.range.minimum, c.range.minimum) << c.what;
        EXPECT_EQ(temperature.range.maximum, c.range.maximum) << c.what;
        EXPECT_EQ(applied.unrestored, c.unrestored) << c.what;
        // A clamped or unreadable number is only noted as unrestored; it does not stop the
        // applying.
        EXPECT_FALSE(applied.failure) << c.what;
    }
}

// Unticking "Fahrenheit" converts back and leaves the narrower Celsius range of a switch; a
// saved number beyond it but within a fresh window's range widens it again.
TEST(ApplyState, SwitchesBackToCelsiusAndWidensForASavedNumber)
{
    // Both halves start from this window, which shows 70 within -94 to 158. It is copied out of
    // the temporary result.
    CueSettings fahrenheit = AppliedToFresh("[PasswordState]\r\n_Fahrenheit=1\r\n").cues;
    // The state has no Fahrenheit line, which unticks the cue: 70 becomes 21.1, rounded to 21, and
    // the maximum becomes 70, not the 200 of a fresh window.
    const AppliedState back = ApplyState(StateOf("[PasswordState]\r\n"), fahrenheit, '.', ',');
    EXPECT_EQ(Cue(back.cues, kTemperatureCue).value, 21);
    EXPECT_EQ(Cue(back.cues, kTemperatureCue).range.maximum, 70);

    // 150 lies beyond the switched maximum of 70 but within the fresh 200, so it is kept in full
    // and leaves no note.
    const AppliedState widened = ApplyState(StateOf("[PasswordState]\r\n_Temperature=150\r\n"), fahrenheit, '.', ',');
    EXPECT_EQ(Cue(widened.cues, kTemperatureCue).value, 150);
    EXPECT_EQ(Cue(widened.cues, kTemperatureCue).range.maximum, 200);
    EXPECT_TRUE(widened.unrestored.empty());
}

// The first argument is the number shown on the scale being left, the flag names the scale being
// entered. 200 Celsius gives 392 and ends at 158, while -13 Fahrenheit gives exactly -25.
TEST(TemperatureOnScale, ConvertsRoundsAndClampsIntoTheNewScale)
{
    const struct {
        int shown;
        bool fahrenheit;
        int value;
        SpinRange range;
    } cases[] = {
        {21, true, 70, {-94, 158}},   // 69.8
        {37, true, 99, {-94, 158}},   // 98.6
        {200, true, 158, {-94, 158}}, // 392, beyond the Fahrenheit range
        {-150, true, -94, {-94, 158}},
        {70, false, 21, {-70, 70}},   // 21.1
        {158, false, 70, {-70, 70}},
        {-94, false, -70, {-70, 70}},
        {-13, false, -25, {-70, 70}},
    };
    for (const auto& c : cases) {
        const SpinSetting setting = TemperatureOnScale(c.shown, c.fahrenheit);
        EXPECT_EQ(setting.value, c.value) << c.shown;
        EXPECT_EQ(setting.range.minimum, c.range.minimum) << c.shown;
        EXPECT_EQ(setting.range.maximum, c.range.maximum) << c.shown;
    }
}

TEST(ApplyState, TicksExactlyWhatTheStateSaysAndKeepsEmptyValues)
{
    // Settings that differ from fresh ones show what applying clears and what it keeps: the tick
    // on Rain goes because the state lacks it, while the empty phrase and caption lines leave the
    // old texts.
    CueSettings before = FreshCueSettings(kNoon);
    before.Find("Rain")->ticked = true;
    before.common_phrase = "mine";
    before.caption = "Mine";
    // Cue names match in any letter case, but only a bare 1 ticks: "true" and " 1" do not,
    // although blanks around a temperature are accepted.
    const AppliedState applied = ApplyState(
        StateOf("[PasswordState]\r\n_feelfine=1\r\n_Jogging=true\r\n_Tired= 1\r\nCommonPhrase=\r\nProgramCaption=\r\n"),
        before, '.', ',');
    EXPECT_TRUE(applied.cues.IsTicked("FeelFine"));
    EXPECT_FALSE(applied.cues.IsTicked("Jogging"));
    EXPECT_FALSE(applied.cues.IsTicked("Tired"));
    EXPECT_FALSE(applied.cues.IsTicked("Rain"));
    EXPECT_EQ(std::string_view(applied.cues.common_phrase), "mine");
    EXPECT_EQ(applied.cues.caption, "Mine");

    // The value starts after the first equals sign, so "a=b" survives whole. The caption is found
    // although it stands under another section.
    const AppliedState named = AppliedToFresh("[PasswordState]\r\nCommonPhrase=a=b\r\n[Misc]\r\nProgramCaption=Mine\r\n");
    EXPECT_EQ(std::string_view(named.cues.common_phrase), "a=b");
    EXPECT_EQ(named.cues.caption, "Mine");
}

TEST(ApplyState, SetsTheCalendarOnlyWhileItIsUsed)
{
    // Applied, 45658 would have set midnight; the hour of 12 shows that the line was passed over
    // without a failure.
    const AppliedState unused = AppliedToFresh("[PasswordState]\r\nCalendar=45658\r\n");
    EXPECT_EQ(unused.cues.calendar.hour, 12);
    EXPECT_FALSE(unused.failure);

    // The whole part is the day and the fraction the time: 0.25 of 24 hours is 6 o'clock.
    const AppliedState used = AppliedToFresh("[PasswordState]\r\n_UseCalendar=1\r\nCalendar=45658.25\r\n");
    EXPECT_EQ(used.cues.calendar.year, 2025);
    EXPECT_EQ(used.cues.calendar.hour, 6);
}

// A calendar line that cannot be shown stops the applying after the ticks, with the calendar's
// own message: the values, the phrase and the caption stay as they were.
TEST(ApplyState, StopsAfterTheTicksAtACalendarItCannotShow)
{
    // The first two texts fail as numbers, the third as a date: 2958466 is a valid number, but one
    // day past 9999-12-31.
    const struct {
        const char* calendar;
        const char* failure;
    } cases[] = {
        {"soon", "\"soon\" is an invalid float"},
        {"", "\"\" is an invalid float"},
        {"2958466", "Invalid Date: 2958466. Must be between 1752-09-24 and 9999-12-31"},
    };
    for (const auto& c : cases) {
        // Lines for things set before and after the calendar surround it, so the checks below can
        // tell how far the applying came.
        const AppliedState applied = AppliedToFresh(std::string("[PasswordState]\r\n_UseCalendar=1\r\n_Fahrenheit=1\r\n"
                                                                "Calendar=") + c.calendar +
                                                    "\r\n_HowMany=7\r\nCommonPhrase=other\r\n");
        // Has to be an ASSERT, because the next line dereferences the failure.
        ASSERT_TRUE(applied.failure) << c.calendar;
        EXPECT_EQ(*applied.failure, c.failure);
        EXPECT_TRUE(applied.cues.UsesCalendar());
        EXPECT_EQ(Cue(applied.cues, kTemperatureCue).value, 70) << "the switch of scale has happened";
        // Still the fresh value, not the 7 of the state: numbers are set only after the calendar.
        EXPECT_EQ(Cue(applied.cues, kHowManyCue).value, 0);
        EXPECT_EQ(std::string_view(applied.cues.common_phrase), kDefaultCommonPhrase);
        EXPECT_EQ(applied.cues.calendar.year, 2025);
    }
}

TEST(CaptureState, WritesTheCalendarWhileItIsUsedAndDefaultStateTicksNothing)
{
    CueSettings cues = FreshCueSettings({2025, 1, 1, 0, 0, 0, 0});
    cues.Find("FeelFine")->ticked = true;
    StateList state;
    // With UseCalendar unticked the calendar looks up as empty, although the settings hold a date.
    CaptureState(state, cues, ',');
    EXPECT_EQ(std::string_view(state.Lookup("Calendar")), "");
    EXPECT_EQ(std::string_view(state.Lookup("_FeelFine")), "1");

    // Capturing again into the same list must replace the earlier values. Noon is half a day,
    // written as ",5" because the comma is passed as decimal separator.
    cues.Find("UseCalendar")->ticked = true;
    cues.calendar.hour = 12;
    CaptureState(state, cues, ',');
    EXPECT_EQ(std::string_view(state.Lookup("Calendar")), "45658,5");

    // The settings passed in have FeelFine and UseCalendar ticked; the default state must not take
    // over the FeelFine tick.
    const StateList defaults = DefaultState(cues);
    EXPECT_EQ(std::string_view(defaults.Lookup("_FeelFine")), "");
    EXPECT_EQ(std::string_view(defaults.Lookup("_Temperature")), "21");
    EXPECT_EQ(std::string_view(defaults.Lookup("CommonPhrase")), kDefaultCommonPhrase);
}

TEST(TakeStateText, DropsAByteOrderMarkAndRefusesWhatIsNoState)
{
    // The first line has to equal the header exactly, so a mark left in front would show. In such
    // literals the character after a hex escape must not be a hex digit, or it would join the
    // escape.
    const TakenStateText taken = TakeStateText("\xEF\xBB\xBF[PasswordState]\r\nCommonPhrase=x\r\n");
    EXPECT_FALSE(taken.refusal);
    EXPECT_EQ(std::string_view(taken.state.Lines().front()), kStateSectionHeader);

    const TakenStateText refused = TakeStateText("FeelFine=1\r\n");
    ASSERT_TRUE(refused.refusal);
    EXPECT_TRUE(refused.state.Lines().empty());
}

// A state as a fresh window saves it: nothing keeps it from giving back its password.
std::string SavedState(const std::string& calendar_line = "")
{
    StateList state = DefaultState(FreshCueSettings(kNoon));
    std::string text(state.Text().View());
    // Replacing zero characters inserts the two lines before the phrase. The text must contain
    // "CommonPhrase=", otherwise find gives npos and replace throws.
    if (!calendar_line.empty())
        text.replace(text.find("CommonPhrase="), 0, "_UseCalendar=1\r\n" + calendar_line + "\r\n");
    return text;
}

TEST(LoadStateText, RefusesWhatIsNoStateAndNamesWhatWouldChangeThePassword)
{
    // A refusal and problems are separate results: a refused text yields no lines and no problems,
    // while a text with problems is still loaded.
    struct Case {
        const char* what;
        std::string bytes;
        char decimal_separator;
        bool refused;
        std::vector<std::string> problems;
    };
    std::string without_phrase = SavedState();
    // Erases the whole line with its line end. The length is that of the default phrase spelled
    // out here, so the two must change together.
    without_phrase.erase(without_phrase.find("CommonPhrase="), std::string("CommonPhrase=pinecone\r\n").size());
    const std::string saved = SavedState();
    const std::string cut_short = "the last line has no line end, so the text may have been cut short";
    const Case cases[] = {
        {"no state text", "FeelFine=1\r\n", '.', true, {}},
        {"as saved, behind a byte order mark", "\xEF\xBB\xBF" + SavedState(), '.', false, {}},
        {"a line missing", without_phrase, '.', false, {"missing lines: CommonPhrase"}},
        {"the calendar read with the decimal comma", SavedState("Calendar=45658,5"), ',', false, {}},
        {"the same calendar under the decimal point", SavedState("Calendar=45658,5"), '.', false,
         {"line 5 \"Calendar=45658,5\": \"45658,5\" is an invalid float"}},
        // A file cut inside its last code still holds a code for every cue.
        {"cut inside the last code", saved.substr(0, saved.size() - 5), '.', false, {cut_short}},
        {"cut before its last line end", saved.substr(0, saved.size() - 2), '.', false, {cut_short}},
        {"with line feeds alone", saved.substr(0, saved.size() - 2) + "\n", '.', false, {}},
    };
    for (const Case& c : cases) {
        // Under the decimal point the comma becomes the thousands separator, and "45658,5" is
        // still refused as a number.
        const char thousands_separator = c.decimal_separator == ',' ? '.' : ',';
        const LoadedStateText loaded = LoadStateText(c.bytes, c.decimal_separator, thousands_separator);
        EXPECT_EQ(loaded.refusal.has_value(), c.refused) << c.what;
        EXPECT_EQ(loaded.state.Lines().empty(), c.refused) << c.what;
        EXPECT_EQ(loaded.problems.Descriptions(), c.problems) << c.what;
    }
}

TEST(StateMessages, NameTheProblemsInOneLine)
{
    StateProblems problems;
    EXPECT_EQ(StateProblemsInOneLine(problems), "");
    // Entries of one kind are joined with commas, the kinds with semicolons; a kind without
    // entries adds nothing.
    problems.missing_lines = {"CommonPhrase", "[Misc]"};
    problems.cues_without_code = {"Deer"};
    EXPECT_EQ(StateProblemsInOneLine(problems), "missing lines: CommonPhrase, [Misc]; no code for Deer");
}

TEST(StateMessages, NameEachUnrestoredCueOnALine)
{
    // Notes are taken as they are, one to a line, with no line end after the last.
    EXPECT_EQ(UnrestoredCuesMessage({UnrestoredCueNote("HowMany", "20000", "10000"), "second"}),
              "These cues could not be restored:\r\nHowMany: the state holds 20000, the window shows 10000\r\nsecond");
}

} // namespace
} // namespace velmoran
