/*
 * Checks the text that holds the program's state: how it is split into lines and searched, built
 * from cues, read back as ticks and spin values, and validated. StateList is the shared store:
 * BuildDefaultState and CaptureState fill it, and IsTicked and SpinEditValue query it by name.
 * StartingCues supplies the cues, and CodeLines the code section expected for them. Several
 * expectations depend on lookup ignoring case and taking the first matching line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cue_fixture.h"
#include "cue_text.h"
#include "key_block.h"
#include "plain_lines.h"
#include "state_list.h"
#include "state_text.h"
#include "state_text_check.h"

namespace velmoran {
namespace {

using testing::Cue;
using testing::StartingCues;
using testing::PlainLines;

// Builds the lines expected under [PasswordCodes], in the order of the cues given. Spin edits are
// skipped, as they have no code; 12 is the index of the last letter, so each code has 13.
std::string CodeLines(const std::vector<CueSnapshot>& cues)
{
    std::string lines;
    for (const CueSnapshot& cue : cues) {
        if (cue.kind == CueKind::Checkbox)
            lines += cue.name + "=" + std::string(DeriveCodeLetters(cue.name, 12).View()) + "\r\n";
    }
    return lines;
}

TEST(StateList, SplitsLinesAndLooksNamesUpLikeTheStateText)
{
    StateList list;
    // CR LF, LF and CR each end a line, and Text() writes them all back as CR LF. A blank line in
    // the middle is kept, but the break at the very end adds no line. A name stops at the first
    // equals sign, so the value a=b stays whole.
    list.SetText("[PasswordState]\r\n_feelfine=1\n_FeelFine=0\rCommonPhrase=a=b\r\n\r\nEmpty=\r\n");
    EXPECT_EQ(PlainLines(list), (std::vector<std::string>{"[PasswordState]", "_feelfine=1", "_FeelFine=0",
                                                      "CommonPhrase=a=b", "", "Empty="}));
    EXPECT_EQ(list.Text(), "[PasswordState]\r\n_feelfine=1\r\n_FeelFine=0\r\nCommonPhrase=a=b\r\n\r\nEmpty=\r\n");
    EXPECT_EQ(list.Lookup("_FEELFINE"), "1") << "case is ignored and the first line wins";
    EXPECT_EQ(list.Lookup("CommonPhrase"), "a=b");
    EXPECT_EQ(list.Lookup("Empty"), "");
    EXPECT_EQ(list.Lookup("Missing"), "");
    EXPECT_EQ(list.Lookup("[PasswordState]"), "") << "a line without = has no name";

    // SetText replaces the earlier lines, and a last line without a break still counts.
    list.SetText("no final line break");
    EXPECT_EQ(PlainLines(list), (std::vector<std::string>{"no final line break"}));
    list.SetText("");
    EXPECT_TRUE(list.Lines().empty());
}

TEST(StateText, DefaultAndCaptureOfTheStartingCuesAreTheSameText)
{
    const std::vector<CueSnapshot> cues = StartingCues();
    const std::string expected = "[PasswordState]\r\n_Temperature=21\r\n_HowMany=0\r\n"
                                 "CommonPhrase=pinecone\r\n[Misc]\r\nProgramCaption=Velmoran\r\n"
                                 "[PasswordCodes]\r\n" + CodeLines(cues);
    StateList state;
    // This line must not survive: BuildDefaultState replaces what the list held.
    state.Add("left over");
    BuildDefaultState(state, cues);
    EXPECT_EQ(state.Text(), expected);
    // Seven fixed lines come first: three headers, two spin edits, the phrase and the caption. One
    // code line for each of the 110 checkboxes follows, so index 7 is the first code.
    EXPECT_EQ(state.Lines().size(), 7u + 110u);
    EXPECT_EQ(state.Lines()[7].substr(0, 9), "FeelFine=");

    StateList captured;
    // Given the default phrase and caption and no calendar date, a capture must match the default
    // text byte for byte.
    CaptureState(captured, cues, std::nullopt, "pinecone", "Velmoran");
    EXPECT_EQ(captured.Text(), expected);
}

TEST(StateText, CaptureRecordsTicksCalendarAndKeepsStoredCodes)
{
    std::vector<CueSnapshot> cues = StartingCues();
    // Jogging is ticked before FeelFine, the reverse of the catalogue, so the expected lines prove
    // which order is used.
    Cue(cues, "Jogging").ticked = true;
    Cue(cues, "FeelFine").ticked = true;
    Cue(cues, "UseCalendar").ticked = true;

    StateList state;
    state.SetText("[PasswordCodes]\r\nJogging=my own code\r\nFeelFine=\r\n");
    // The list is both input and output: its stored codes have to be picked up before the old text
    // is replaced, or Jogging's own code would be lost.
    CaptureState(state, cues, "45658", "a=b", "Caption");

    const std::vector<std::string> lines = PlainLines(state);
    // This must be an ASSERT: with fewer lines, begin() + 9 below would run past the end.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9),
              (std::vector<std::string>{"[PasswordState]", "_FeelFine=1", "_Jogging=1", "_Temperature=21",
                                        "_UseCalendar=1", "_HowMany=0", "Calendar=45658",
                                        "CommonPhrase=a=b", "[Misc]"}))
        << "ticks in catalogue order, the calendar after the last of them";
    EXPECT_EQ(state.Lookup("Jogging"), "my own code");
    EXPECT_EQ(state.Lookup("FeelFine"), DeriveCodeLetters("FeelFine", 12)) << "an empty code is derived again";
    EXPECT_EQ(state.Lookup("CommonPhrase"), "a=b");
    EXPECT_EQ(state.Lookup("ProgramCaption"), "Caption");
}

TEST(StateText, OnlyExactlyOneTicksACheckbox)
{
    StateList state;
    // Tired counts as ticked because _tired=1 stands before _Tired=0 and lookup ignores case. A
    // blank on either side of the 1, a second digit or the word true is enough to leave a box
    // unticked.
    state.SetText("_FeelFine=true\r\n_Terrific=11\r\n_Sleepy= 1\r\n_tired=1\r\n_Tired=0\r\n_Sick=1 \r\n");
    EXPECT_FALSE(IsTicked(state, "FeelFine"));
    EXPECT_FALSE(IsTicked(state, "Terrific"));
    EXPECT_FALSE(IsTicked(state, "Sleepy"));
    EXPECT_TRUE(IsTicked(state, "Tired"));
    EXPECT_FALSE(IsTicked(state, "Sick"));
    EXPECT_FALSE(IsTicked(state, "Missing"));
}

TEST(StateText, SpinEditsReadThePlainNameThenTheRecordedOne)
{
    struct Case {
        const char* what;
        std::string text;
        std::string value;
    };
    // The plain name wins even when it stands after the underscored one. If its value is empty,
    // the underscored line is used instead.
    const Case cases[] = {
        {"as the program writes it", "_Temperature=50\r\n", "50"},
        {"plain name", "Temperature=7\r\n", "7"},
        {"plain name first", "_Temperature=50\r\nTemperature=7\r\n", "7"},
        {"empty plain name", "Temperature=\r\n_temperature=-3\r\n", "-3"},
        {"neither", "_HowMany=2\r\n", ""},
    };
    for (const Case& c : cases) {
        StateList state;
        state.SetText(c.text);
        EXPECT_EQ(SpinEditValue(state, "Temperature"), c.value) << c.what;
    }
}

TEST(StateText, DefaultStateWritesAFahrenheitTemperatureInCelsius)
{
    struct Case {
        bool fahrenheit;
        std::string shown;
        std::string written;
    };
    // The conversion is (F - 32) * 5 / 9, written as a whole number: 70 gives 21.1, written as 21,
    // and 0 gives -17.8, written as -18, so simply cutting off the fraction would fail. Text that
    // is not a number, such as x1, is written as it stands.
    const Case cases[] = {
        {false, "21", "21"}, {true, "70", "21"},  {true, "99", "37"}, {true, "-94", "-70"},
        {true, "158", "70"}, {true, "0", "-18"}, {true, "", ""},     {true, "x1", "x1"},
    };
    for (const Case& c : cases) {
        std::vector<CueSnapshot> cues = StartingCues();
        Cue(cues, "Fahrenheit").ticked = c.fahrenheit;
        Cue(cues, "Temperature").displayed_text = c.shown;
        // As a Fahrenheit temperature 70 would become 21, so a conversion applied to the count by
        // mistake would show.
        Cue(cues, "HowMany").displayed_text = "70";
        StateList state;
        BuildDefaultState(state, cues);
        EXPECT_EQ(state.Lookup("_Temperature"), c.written) << c.shown;
        EXPECT_EQ(state.Lookup("_HowMany"), "70") << "the count has no scale";
        EXPECT_EQ(state.Lookup("_Fahrenheit"), "");
    }
}

TEST(StateTextCheck, RefusesWhatCannotBeAStateText)
{
    const std::string header = "[PasswordState]\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        bool accepted;
    };
    // The limit counts bytes, header included: 17 for the header line and 1,048,559 letters make
    // exactly 1,048,576. The header may stand on any line and follow a byte order mark, but must
    // fill its line exactly, without blanks. Bytes must be strict UTF-8, so overlong forms,
    // surrogates and sequences cut short are refused.
    const Case cases[] = {
        {"a state text", header + "CommonPhrase=caf\xC3\xA9\r\n", true},
        {"LF line breaks and a byte order mark", "\xEF\xBB\xBF" "[PasswordState]\nx=1\n", true},
        {"header not first", "x=1\r\n" + header, true},
        {"exactly 1 MiB", header + std::string((1 << 20) - header.size(), 'x'), true},
        {"one byte over 1 MiB", header + std::string((1 << 20) - header.size() + 1, 'x'), false},
        {"Latin-1 byte", header + "caf\xE9", false},
        {"overlong slash", header + "\xC0\xAF", false},
        {"surrogate", header + "\xED\xA0\x80", false},
        {"above U+10FFFF", header + "\xF4\x90\x80\x80", false},
        {"truncated sequence", header + "\xE2\x82", false},
        {"no header", "CommonPhrase=x\r\n", false},
        {"header with blanks", " [PasswordState]\r\n", false},
        {"empty", "", false},
    };
    // ValidateStateText returns the complaint, or no value for an accepted text, hence the
    // negation.
    for (const Case& c : cases)
        EXPECT_EQ(ValidateStateText(c.bytes).has_value(), !c.accepted) << c.what;

    // This text has no header line either, so the expected message shows that size is reported
    // ahead of a missing header.
    EXPECT_EQ(ValidateStateText(std::string((1 << 20) + 1, 'x')),
              "This is not a state text: it is larger than 1 MiB.");
    EXPECT_EQ(ValidateStateText(header + "\xFF"), "This is not a state text: it is not valid UTF-8 text.");
    EXPECT_EQ(ValidateStateText("x=1"), "This is not a state text: it has no \"[PasswordState]\" line.");
}

} // namespace
} // namespace velmoran
