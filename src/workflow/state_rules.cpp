/*
 * Carries cue settings into a state text and back. Loading goes from raw bytes through
 * TakeStateText, which refuses what cannot be a state, to LoadStateText, which adds the problems
 * found. ApplyState then works on its own copy of the cues, ticks first, because the ticks decide
 * whether the calendar takes part and on which scale the temperature is read.
 */
#include "state_rules.h"

#include "state_messages.h"

#include "cue_catalogue.h"
#include "state_text.h"
#include "state_text_check.h"

#include <QString>

#include <algorithm>

namespace velmoran {
namespace {

// Ticking or unticking "Fahrenheit" converts what the temperature shows and switches its range.
void SwitchScale(CueSetting& temperature, bool fahrenheit)
{
    // Range and value come from the same conversion and are replaced together, so the cue does not
    // keep the range of the old scale.
    const SpinSetting setting = TemperatureOnScale(temperature.value, fahrenheit);
    temperature.range = setting.range;
    temperature.Hold(setting.value);
}

void ApplyTicks(const StateList& state, CueSettings& cues)
{
    // Read before the loop overwrites the ticks; afterwards a change of scale could no longer be
    // detected.
    const bool was_fahrenheit = cues.IsTicked(kFahrenheitCue);
    for (CueSetting& cue : cues.cues)
        if (cue.kind == CueKind::Checkbox)
            cue.ticked = IsTicked(state, cue.name);
    // The temperature is converted only when the tick really changed; a state on the same scale
    // leaves it alone here.
    const bool fahrenheit = cues.IsTicked(kFahrenheitCue);
    if (fahrenheit != was_fahrenheit)
        if (CueSetting* temperature = cues.Find(kTemperatureCue))
            SwitchScale(*temperature, fahrenheit);
}

// Enough of a value to recognise it, should it be a stray text.
std::string Recognisable(std::string_view text)
{
    constexpr qsizetype kShownValueLength = 40;
    // The limit counts UTF-16 units, not bytes: 45 ASCII characters come back as the first 40 and
    // "...".
    QString saved = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (saved.size() > kShownValueLength)
        saved = saved.left(kShownValueLength) + QStringLiteral("...");
    return saved.toStdString();
}

// A spin edit given a state text's value. A number within the range a fresh window gives the cue
// is taken as it is, even where a switch of scale has narrowed the range; anything else is
// clamped or, not being a number, leaves the cue as it is. Returns what could not be restored.
std::optional<std::string> RestoreSpin(CueSetting& spin, std::string_view text, bool fahrenheit)
{
    const std::optional<std::int64_t> number = SpinTextNumber(text);
    if (number) {
        const SpinSetting setting = SpinSettingFor(*number, spin.range, DesignRange(spin.name, fahrenheit));
        spin.range = setting.range;
        spin.Hold(setting.value);
        if (setting.value == *number)
            return std::nullopt;
    }
    // Reached when the text is no number, with the cue untouched, or when the number had to be
    // altered. In the second case the cue already holds the altered value, so the note shows what
    // the user will see.
    return UnrestoredCueNote(spin.name, Recognisable(text), spin.shown_text);
}

} // namespace

StateList DefaultState(const CueSettings& cues)
{
    StateList state;
    BuildDefaultState(state, cues.Snapshots());
    return state;
}

void CaptureState(StateList& state, const CueSettings& cues, char decimal_separator)
{
    // Stays without a value while the calendar takes no part, which tells the overload called
    // below that there is no date to store.
    std::optional<std::string> calendar;
    if (cues.UsesCalendar())
        calendar = FormatDateTimeNumber(EncodeDateTimeNumber(cues.calendar), decimal_separator);
    CaptureState(state, cues.Snapshots(), calendar, cues.common_phrase, cues.caption);
}

AppliedState ApplyState(const StateList& state, CueSettings cues, char decimal_separator, char thousands_separator)
{
    AppliedState applied{std::move(cues), std::nullopt, {}};
    // An alias into the result, so whatever has been set so far is returned even when the calendar
    // fails.
    CueSettings& set = applied.cues;
    ApplyTicks(state, set);
    // Asks the cues after ApplyTicks, so the state's own tick decides.
    if (set.UsesCalendar()) {
        try {
            const double number =
                ParseDateTimeNumber(state.Lookup(kCalendarKey), decimal_separator, thousands_separator);
            set.calendar = DecodeDateTimeNumber(CheckCalendarRange(number, decimal_separator));
        } catch (const std::runtime_error& error) {
            // Returning here keeps the new ticks, and a temperature converted by them, but leaves
            // the spin values, phrase and caption of the state unapplied.
            applied.failure = error.what();
            return applied;
        }
    }
    const bool fahrenheit = set.IsTicked(kFahrenheitCue);
    for (CueSetting& cue : set.cues) {
        if (cue.kind != CueKind::SpinEdit)
            continue;
        // An empty value means there is nothing to restore: the cue keeps its number and no note
        // is made.
        if (const SecretString value = SpinEditValue(state, cue.name); !value.empty())
            if (std::optional<std::string> note = RestoreSpin(cue, value, fahrenheit))
                applied.unrestored.push_back(std::move(*note));
    }
    if (SecretString phrase = state.Lookup(kCommonPhraseKey); !phrase.empty())
        set.common_phrase = std::move(phrase);
    if (const SecretString caption = state.Lookup(kProgramCaptionKey); !caption.empty())
        set.caption = std::string(std::string_view(caption));
    return applied;
}

TakenStateText TakeStateText(std::string_view bytes)
{
    TakenStateText taken;
    const std::string_view text = WithoutByteOrderMark(bytes);
    // Judged without the byte order mark, and the state is filled only when there is no refusal;
    // otherwise it stays as constructed.
    taken.refusal = ValidateStateText(text);
    if (!taken.refusal)
        taken.state.SetText(text);
    return taken;
}

LoadedStateText LoadStateText(std::string_view bytes, char decimal_separator, char thousands_separator)
{
    TakenStateText taken = TakeStateText(bytes);
    LoadedStateText loaded{std::move(taken.state), std::move(taken.refusal), {}};
    if (loaded.refusal)
        return loaded;
    // This assignment replaces the whole of problems, so the flag on the next line must be set
    // after it. The flag comes from the raw bytes, where a final CR or LF can still be seen.
    loaded.problems = FindStateProblems(loaded.state, decimal_separator, thousands_separator);
    loaded.problems.ends_inside_a_line = bytes.back() != '\n' && bytes.back() != '\r';
    return loaded;
}

} // namespace velmoran
