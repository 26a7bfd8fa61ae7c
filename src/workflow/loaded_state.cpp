/*
 * Replays a state text over a window's starting values and yields cue snapshots, a date and a
 * phrase. The two spin cues begin at their catalogue values, the Fahrenheit switch comes next, and
 * only then are the state's numbers taken, so that they are clamped to the final range.
 * KeyOfLoadedCues passes the result to KeyBlockOfCues, and needs the same state again for the code
 * strings.
 */
#include "loaded_state.h"

#include "spin_text.h"

#include "cue_catalogue.h"
#include "date_time_number.h"
#include "state_text.h"
#include "temperature.h"

namespace velmoran {
namespace {

struct SpinCue {
    std::int64_t value;
    int minimum;
    int maximum;

    void Take(std::string_view state_value)
    {
        if (state_value.empty())
            return;
        // Text that yields no number leaves the earlier value standing, just as empty text does.
        if (const std::optional<std::int64_t> number = SpinTextNumber(state_value))
            value = ClampToSpinRange(*number, minimum, maximum);
    }
};

SpinCue StartingSpinCue(std::string_view name)
{
    // The name must be one the catalogue holds, since the result is dereferenced at once. The
    // std::string supplies the terminating null that a string_view need not have.
    const CuePageControl* control = FindCue(std::string(name).c_str());
    return {control->value, control->minimum, control->maximum};
}

// A window starts in Celsius; ticking "Fahrenheit" converts what it shows and narrows the range.
void SwitchToFahrenheit(SpinCue& temperature)
{
    temperature.minimum = kFahrenheitRange.minimum;
    temperature.maximum = kFahrenheitRange.maximum;
    // The new range is set first because the clamp reads it. A starting 21 converts to 69.8 and
    // rounds to 70.
    temperature.value = ClampToSpinRange(RoundHalfEven(CelsiusToFahrenheit(static_cast<double>(temperature.value))),
                                         temperature.minimum, temperature.maximum);
}

} // namespace

LoadedCues CuesAfterLoading(const StateList& state, char decimal_separator, char thousands_separator)
{
    SpinCue temperature = StartingSpinCue(kTemperatureCue);
    SpinCue count = StartingSpinCue(kHowManyCue);
    if (IsTicked(state, kFahrenheitCue))
        SwitchToFahrenheit(temperature);

    LoadedCues loaded;
    // While the calendar is unticked its line is not parsed, so a malformed date there cannot fail
    // the load.
    if (IsTicked(state, "UseCalendar")) {
        const double number = CheckCalendarRange(
            ParseDateTimeNumber(state.Lookup(kCalendarKey), decimal_separator, thousands_separator),
            decimal_separator);
        const CivilDateTime moment = DecodeDateTimeNumber(number);
        loaded.calendar_date = CalendarDate{moment.year, moment.month, moment.day};
    }
    temperature.Take(SpinEditValue(state, kTemperatureCue));
    count.Take(SpinEditValue(state, kHowManyCue));
    loaded.common_phrase = state.Lookup(kCommonPhraseKey);
    if (loaded.common_phrase.empty())
        loaded.common_phrase = kDefaultCommonPhrase;

    for (const CuePageControl* cue : CueCatalogue()) {
        if (cue->Kind() == CueKind::Checkbox) {
            loaded.cues.push_back({cue->name, CueKind::Checkbox, IsTicked(state, cue->name), {}});
        } else {
            // Any spin edit other than the temperature gets the count, so a third one in the
            // catalogue would need its own case.
            const SpinCue& spin = cue->name == kTemperatureCue ? temperature : count;
            loaded.cues.push_back({cue->name, CueKind::SpinEdit, false, std::to_string(spin.value)});
        }
    }
    return loaded;
}

void KeyOfLoadedCues(const LoadedCues& loaded, const StateList& state, char date_separator,
                     std::span<std::uint8_t, kKeyBlockBytes> key)
{
    KeyBlockOfCues(loaded.common_phrase, loaded.calendar_date, loaded.cues, state, date_separator, key);
}

} // namespace velmoran
