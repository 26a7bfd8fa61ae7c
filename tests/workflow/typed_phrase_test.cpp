/*
 * Checks which typed phrases are taken, through a table of phrases run against TypedPhraseProblem.
 * That function gives nothing for a phrase it takes and otherwise a reason, whose beginning must
 * name the position and kind of the offending byte.
 */
#include "typed_phrase.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct PhraseCase {
    const char* name;
    std::string phrase;
    std::optional<std::string> reason_begins; // the part of the reason that names the byte; nothing when taken
};

std::string CaseName(const ::testing::TestParamInfo<PhraseCase>& info) { return info.param.name; }

class TypedPhrase : public ::testing::TestWithParam<PhraseCase> {};

TEST_P(TypedPhrase, IsTakenOnlyWhenTheWindowsFieldCouldHoldIt)
{
    const PhraseCase& c = GetParam();
    const std::optional<std::string> problem = velmoran::TypedPhraseProblem(c.phrase);
    // Once both sides agree on having a value, the expected reason can be dereferenced below.
    ASSERT_EQ(problem.has_value(), c.reason_begins.has_value()) << problem.value_or("taken");
    if (!problem)
        return;
    EXPECT_TRUE(problem->starts_with("the common phrase would not give the window's password: its " + *c.reason_begins))
        << *problem;
    // The reason is shown on a terminal: it names the place, never what the phrase holds there.
    EXPECT_EQ(problem->find("0x"), std::string::npos) << *problem;
}

// Positions count bytes from 1, and the first bad byte is the one reported: byte 2 in the last
// case, not byte 3. The zero byte case passes its length, 4 + 1 + 4 = 9, because the string would
// otherwise end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedPhrase,
    ::testing::Values(
        PhraseCase{"Ascii", "pinecone", std::nullopt},
        PhraseCase{"Utf8Letters", "K\xc3\xa4se und Caf\xc3\xa9", std::nullopt},
        PhraseCase{"Tab", "pine\tcone", std::nullopt},
        PhraseCase{"Empty", "", std::nullopt},
        PhraseCase{"Latin1Letter", "caf\xe9", "byte 4 is not UTF-8;"},
        PhraseCase{"CutUtf8Sequence", "caf\xc3", "byte 4 is not UTF-8;"},
        PhraseCase{"CursorKey", "pine\x1b[Dx", "byte 5 is a control byte;"},
        PhraseCase{"Backspace", "pinex\bcone", "byte 6 is a control byte;"},
        PhraseCase{"ZeroByte", std::string("pine\0cone", 9), "byte 5 is a 0 byte;"},
        PhraseCase{"ControlBeforeBadUtf8", "a\x01\xff", "byte 2 is a control byte;"}),
    CaseName);

} // namespace
