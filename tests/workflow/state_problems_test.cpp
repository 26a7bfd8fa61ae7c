// What keeps a state text from giving back its password: one table of broken states, each with
// every problem the window and the command line name for it, and the states this program saves,
// which have none.

#include "state_problems.h"

#include "spin_text.h"

#include "cue_catalogue.h"
#include "cue_text.h"
#include "key_block.h"
#include "state_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace velmoran {
namespace {

// Every cue of the catalogue, unticked and showing its catalogue value as text. The tests build
// their states from this, so a cue added to the catalogue changes the counts of 110 and 105 in the
// table.
std::vector<CueSnapshot> StartingCues()
{
    std::vector<CueSnapshot> cues;
    for (const CuePageControl* cue : CueCatalogue())
        cues.push_back({cue->name, cue->Kind(), false, std::to_string(cue->value)});
    return cues;
}

// Lines 1 to 7: [PasswordState], _Temperature=21, _HowMany=0, CommonPhrase=pinecone, [Misc],
// ProgramCaption=Velmoran, [PasswordCodes]; then FeelFine's code and the other 109.
std::string SavedState()
{
    StateList state;
    BuildDefaultState(state, StartingCues());
    // The text is copied out, as a view into the state would dangle once the function returns.
    return std::string(state.Text().View());
}

// The line a saved state holds for a cue whose code was never changed. It comes without CR LF, so
// that a case can swap the line for another or, by adding the line end, take it out altogether.
std::string CodeLine(const std::string& cue)
{
    return cue + "=" + std::string(DeriveCodeLetters(cue, kCodeLastIndex).View());
}

// The saved state with each "from" replaced by its "to"; whole lines end in CR LF.
std::string Edited(std::initializer_list<std::pair<std::string, std::string>> replacements)
{
    std::string text = SavedState();
    for (const auto& [from, to] : replacements) {
        const std::size_t at = text.find(from);
        // A "from" that no longer occurs would otherwise leave a case testing something else; the
        // replace below then throws, as npos lies past the end of the text.
        EXPECT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    return text;
}

// One row of the table: the text to load and the full list of descriptions expected for it, in the
// order they are given.
struct BrokenState {
    const char* name;
    std::string text;
    std::vector<std::string> problems;
};

// GoogleTest puts this into the test's name, so a case name must be unique and made of letters and
// digits only.
std::string CaseName(const ::testing::TestParamInfo<BrokenState>& info) { return info.param.name; }

class BrokenStates : public ::testing::TestWithParam<BrokenState> {};

TEST_P(BrokenStates, EveryProblemIsNamed)
{
    StateList state;
    state.SetText(GetParam().text);
    const StateProblems problems = FindStateProblems(state, '.', ',');
    EXPECT_FALSE(problems.None());
    // The whole list is compared, so a problem too many, one missing or a changed order fails as
    // well.
    EXPECT_EQ(problems.Descriptions(), GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenStates,
    ::testing::Values(
        BrokenState{"CutAfter20Bytes", SavedState().substr(0, 20),
                    {"missing lines: _Temperature, _HowMany, CommonPhrase, [Misc], ProgramCaption, [PasswordCodes]",
                     "no code for 110 cues: FeelFine, Terrific, Sleepy, Tired, Jogging and 105 more",
                     "line 2 \"_Te\": no \"=\", so it is neither a cue nor a code"}},
        BrokenState{"HeaderOnly", "[PasswordState]\r\n",
                    {"missing lines: _Temperature, _HowMany, CommonPhrase, [Misc], ProgramCaption, [PasswordCodes]",
                     "no code for 110 cues: FeelFine, Terrific, Sleepy, Tired, Jogging and 105 more"}},
        BrokenState{"NoCommonPhrase", Edited({{"CommonPhrase=pinecone\r\n", ""}}), {"missing lines: CommonPhrase"}},
        BrokenState{"EmptyCommonPhrase", Edited({{"CommonPhrase=pinecone", "CommonPhrase="}}),
                    {"line 4 \"CommonPhrase=\": an empty phrase is not applied"}},
        BrokenState{"NoCodeLine", Edited({{CodeLine("Hail") + "\r\n", ""}}), {"no code for Hail"}},
        BrokenState{"EmptyCodes", Edited({{CodeLine("Hail"), "Hail="}, {CodeLine("Hero"), "Hero="}}),
                    {"no code for Hail, Hero"}},
        BrokenState{"NoSections", Edited({{"[Misc]\r\n", ""}, {"[PasswordCodes]\r\n", ""}}),
                    {"missing lines: [Misc], [PasswordCodes]"}},
        BrokenState{"NoCaptionNoCount", Edited({{"ProgramCaption=Velmoran\r\n", ""}, {"_HowMany=0\r\n", ""}}),
                    {"missing lines: _HowMany, ProgramCaption"}},
        BrokenState{"LineWithoutEqualsAmongTheCues", Edited({{"_HowMany=0\r\n", "_HowMany=0\r\nRain\r\n"}}),
                    {"line 4 \"Rain\": no \"=\", so it is neither a cue nor a code"}},
        BrokenState{"TemperatureBeyond64Bits", Edited({{"_Temperature=21", "_Temperature=99999999999999999999999"}}),
                    {"line 2 \"_Temperature=99999999999999999999999\": not a whole number from -150 to 200"}},
        BrokenState{"TemperatureAboveCelsius", Edited({{"_Temperature=21", "_Temperature=201"}}),
                    {"line 2 \"_Temperature=201\": not a whole number from -150 to 200"}},
        BrokenState{"TemperatureAboveFahrenheit", Edited({{"_Temperature=21", "_Fahrenheit=1\r\n_Temperature=159"}}),
                    {"line 3 \"_Temperature=159\": not a whole number from -94 to 158"}},
        BrokenState{"TemperatureNotWhole", Edited({{"_Temperature=21", "Temperature=1.5\r\n_Temperature=21"}}),
                    {"line 2 \"Temperature=1.5\": not a whole number from -150 to 200"}},
        BrokenState{"CountBelowZero", Edited({{"_HowMany=0", "_HowMany=-1"}}),
                    {"line 3 \"_HowMany=-1\": not a whole number from 0 to 10000"}},
        BrokenState{"CountNoNumber", Edited({{"_HowMany=0", "_HowMany=many"}}),
                    {"line 3 \"_HowMany=many\": not a whole number from 0 to 10000"}},
        BrokenState{"CalendarMissing", Edited({{"_Temperature=21", "_UseCalendar=1\r\n_Temperature=21"}}),
                    {"missing lines: Calendar"}},
        BrokenState{"CalendarNoNumber", Edited({{"CommonPhrase=", "_UseCalendar=1\r\nCalendar=soon\r\nCommonPhrase="}}),
                    {"line 5 \"Calendar=soon\": \"soon\" is an invalid float"}},
        BrokenState{"CalendarBeyond9999", Edited({{"CommonPhrase=", "_UseCalendar=1\r\nCalendar=2958466\r\nCommonPhrase="}}),
                    {"line 5 \"Calendar=2958466\": Invalid Date: 2958466. Must be between 1752-09-24 and 9999-12-31"}},
        BrokenState{"TickThatIsNotOne", Edited({{"_Temperature=21", "_Sunshine=true\r\n_Hail= 1\r\n_Temperature=21"}}),
                    {"line 2 \"_Sunshine=true\": only 1 ticks a cue, so this unticks it",
                     "line 3 \"_Hail= 1\": only 1 ticks a cue, so this unticks it"}},
        BrokenState{"NameOfNoCue", Edited({{"_Temperature=21", "_FeelFina=1\r\n_Temperature=21"}}),
                    {"line 2 \"_FeelFina=...\": no cue or setting has this name"}},
        BrokenState{"RepeatedNameInAnyCase", Edited({{"_Temperature=21", "_jogging=true\r\n_Jogging=1\r\n_Temperature=21"}}),
                    {"line 2 \"_jogging=true\": only 1 ticks a cue, so this unticks it",
                     "line 3 \"_Jogging=...\": repeats line 2, which is the one applied"}},
        BrokenState{"RepeatedPhraseIsNotShown", Edited({{"[Misc]", "CommonPhrase=second secret\r\n[Misc]"}}),
                    {"line 5 \"CommonPhrase=...\": repeats line 4, which is the one applied"}},
        BrokenState{"LongLineShortenedWithControlCharacters",
                    Edited({{"_Temperature=21", "_Temperature=21\r\n\x1b]0;" + std::string(60, 'x')}}),
                    {"line 3 \"?]0;" + std::string(36, 'x') + "...\": no \"=\", so it is neither a cue nor a code"}}),
    CaseName);

// The counterpart of the table: neither the default state nor one captured with unusual but
// allowed values may be reported.
TEST(CompleteStates, HaveNoProblems)
{
    StateList state;
    state.SetText(SavedState());
    EXPECT_TRUE(FindStateProblems(state, '.', ',').None());

    // As a window captures it with ticks, Fahrenheit at its lowest, the calendar and own codes.
    std::vector<CueSnapshot> cues = StartingCues();
    for (CueSnapshot& cue : cues) {
        // UseCalendar makes the Calendar line a required one, and Fahrenheit switches the limits
        // the temperature is held against.
        if (cue.name == "Fahrenheit" || cue.name == "UseCalendar" || cue.name == "Deer")
            cue.ticked = true;
        if (cue.name == "Temperature")
            cue.displayed_text = "-94";
        // The highest count allowed, so the limit is shown to be inclusive.
        if (cue.name == "HowMany")
            cue.displayed_text = "10000";
    }
    // Deer gets a code other than the derived one before the capture, which must keep it, and a
    // code of one's own must not count as a problem.
    state.SetText(Edited({{CodeLine("Deer"), "Deer=MyOwnCode"}}));
    // The calendar number is written with a decimal comma, and "a=b" has an equals sign inside a
    // value.
    CaptureState(state, cues, "45658,5", "a=b", "Velmoran");
    EXPECT_EQ(state.Lookup("Calendar"), "45658,5");
    EXPECT_EQ(state.Lookup("Deer"), "MyOwnCode");
    // The separators are the other way round from the table's, to suit the comma in 45658,5.
    EXPECT_TRUE(FindStateProblems(state, ',', '.').None()) << state.Text();
}

// A number to set, the range the control has at that moment, and the range and value it should
// have afterwards.
struct SpinCase {
    std::int64_t number;
    SpinRange shown;
    SpinRange expected_range;
    int expected_value;
};

TEST(SpinSettingFor, WidensANarrowedRangeOnlyForANumberOfTheDesignRange)
{
    const SpinRange design = DesignRange("Temperature", false);
    EXPECT_EQ(design.minimum, -150);
    EXPECT_EQ(design.maximum, 200);
    EXPECT_EQ(DesignRange("Temperature", true).maximum, 158);
    // The Fahrenheit flag makes no difference to the count, only to the temperature.
    EXPECT_EQ(DesignRange("HowMany", true).maximum, 10000);
    // These are the Fahrenheit limits in Celsius: -94 is -70 and 158 is 70, much narrower than the
    // design range of -150 to 200.
    const SpinRange switched{-70, 70};
    // 150 lies outside -70 to 70 but inside the design range, so the range widens and 150 is kept;
    // -150 shows that the limit itself counts as inside. 50 fits, so the narrow range stays. 201
    // is beyond the design range too, so nothing widens and the value stops at 70, just as -99999
    // stops at -150.
    for (const SpinCase& c : {SpinCase{150, switched, design, 150}, SpinCase{-150, switched, design, -150},
                              SpinCase{50, switched, switched, 50}, SpinCase{201, switched, switched, 70},
                              SpinCase{-99999, design, design, -150}}) {
        const SpinSetting setting = SpinSettingFor(c.number, c.shown, design);
        EXPECT_EQ(setting.range.minimum, c.expected_range.minimum) << c.number;
        EXPECT_EQ(setting.range.maximum, c.expected_range.maximum) << c.number;
        EXPECT_EQ(setting.value, c.expected_value) << c.number;
    }
}

} // namespace
} // namespace velmoran
