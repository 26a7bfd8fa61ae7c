#include "state_text.h"

#include <string>

#include "cue_text.h"
#include "key_block.h"

namespace velmoran {
namespace {

std::string Pair(std::string_view name, std::string_view value)
{
    std::string line(name);
    line += '=';
    line += value;
    return line;
}

std::string TickKey(std::string_view cue_name)
{
    std::string key = "_";
    key += cue_name;
    return key;
}

} // namespace

void BuildDefaultState(StateList& state, std::span<const CueSnapshot> cues)
{
    state.Clear();
    state.Add(std::string(kStateSectionHeader));
    for (const CueSnapshot& cue : cues) {
        if (cue.kind == CueKind::SpinEdit)
            state.Add(Pair(TickKey(cue.name), cue.displayed_text));
    }
    state.Add(Pair(kCommonPhraseKey, kDefaultCommonPhrase));
    state.Add("[Misc]");
    state.Add(Pair(kProgramCaptionKey, kDefaultProgramCaption));
    state.Add("[PasswordCodes]");
    for (const CueSnapshot& cue : cues) {
        if (cue.kind == CueKind::Checkbox)
            state.Add(Pair(cue.name, DeriveCodeLetters(cue.name, kCodeLastIndex)));
    }
}

void CaptureState(StateList& state, std::span<const CueSnapshot> cues,
                  std::optional<std::string_view> calendar_number, std::string_view common_phrase,
                  std::string_view caption)
{
    StateList captured;
    captured.Add(std::string(kStateSectionHeader));
    for (const CueSnapshot& cue : cues) {
        if (cue.kind == CueKind::SpinEdit)
            captured.Add(Pair(TickKey(cue.name), cue.displayed_text));
        else if (cue.ticked)
            captured.Add(Pair(TickKey(cue.name), "1"));
    }
    if (calendar_number)
        captured.Add(Pair(kCalendarKey, *calendar_number));
    captured.Add(Pair(kCommonPhraseKey, common_phrase));
    captured.Add("[Misc]");
    captured.Add(Pair(kProgramCaptionKey, caption));
    captured.Add("[PasswordCodes]");
    for (const CueSnapshot& cue : cues) {
        if (cue.kind == CueKind::Checkbox)
            captured.Add(Pair(cue.name, GetPasswordCode(state, cue.name)));
    }
    // Through the text, as a state read back from elsewhere would be.
    state.SetText(captured.Text());
}

bool IsTicked(const StateList& state, std::string_view cue_name)
{
    return state.Lookup(TickKey(cue_name)) == "1";
}

} // namespace velmoran
