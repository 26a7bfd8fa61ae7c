/*
 * Writes the cues into a StateList and reads single values back. Because lookups ignore sections,
 * the "_" prefix is what keeps a cue's tick or spin line apart from the code line under its plain
 * name. BuildDefaultState starts from an emptied list and derives the codes anew, whereas
 * CaptureState carries over those already in the state.
 */
#include "state_text.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "cue_text.h"
#include "key_block.h"
#include "temperature.h"

namespace velmoran {
namespace {

SecretString Pair(std::string_view name, std::string_view value)
{
    SecretString line;
    line.reserve(name.size() + 1 + value.size());
    line += name;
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

// The first cue of that name decides; a missing one counts as not ticked.
bool IsTickedCue(std::span<const CueSnapshot> cues, std::string_view name)
{
    for (const CueSnapshot& cue : cues) {
        if (cue.name == name)
            return cue.ticked;
    }
    return false;
}

// Applying the default state unticks Fahrenheit, which turns the temperature shown into
// Celsius. Its temperature line holds that Celsius value: the Fahrenheit number would be read
// as Celsius and change the temperature.
std::string DefaultSpinText(const CueSnapshot& spin, std::span<const CueSnapshot> cues)
{
    if (spin.name != kTemperatureCue || !IsTickedCue(cues, kFahrenheitCue))
        return spin.displayed_text;
    const std::string& text = spin.displayed_text;
    std::int64_t fahrenheit = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fahrenheit);
    // Only a whole integer is converted: an empty text or "98.6" stays as shown.
    if (error != std::errc() || end != text.data() + text.size())
        return text;
    // 100 gives 68 * 5 / 9 = 37.8 and is written as "38".
    return std::to_string(RoundHalfEven(FahrenheitToCelsius(static_cast<double>(fahrenheit))));
}

} // namespace

void BuildDefaultState(StateList& state, std::span<const CueSnapshot> cues)
{
    state.Clear();
    state.Add(kStateSectionHeader);
    for (const CueSnapshot& cue : cues) {
        if (cue.kind == CueKind::SpinEdit)
            state.Add(Pair(TickKey(cue.name), DefaultSpinText(cue, cues)));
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
    // Built in a list of its own, because the codes are still read from state further down;
    // clearing state first would lose them.
    StateList captured;
    captured.Add(kStateSectionHeader);
    for (const CueSnapshot& cue : cues) {
        // An unticked checkbox gets no line at all, which IsTicked reads as not ticked because the
        // lookup then gives "".
        if (cue.kind == CueKind::SpinEdit)
            captured.Add(Pair(TickKey(cue.name), cue.displayed_text));
        else if (cue.ticked)
            captured.Add(Pair(TickKey(cue.name), "1"));
    }
    // Without a number the line is left out, not written empty.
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
    // Looks at the value alone, so it suits checkbox cues only: a spin edit showing 1 would pass
    // as ticked.
    return state.Lookup(TickKey(cue_name)) == "1";
}

SecretString SpinEditValue(const StateList& state, std::string_view cue_name)
{
    // A plain "Temperature=20" line wins over "_Temperature=25"; an empty plain value counts as
    // absent.
    SecretString value = state.Lookup(cue_name);
    return value.empty() ? state.Lookup(TickKey(cue_name)) : value;
}

} // namespace velmoran
