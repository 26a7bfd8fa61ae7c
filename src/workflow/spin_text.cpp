/*
 * Turns a saved text or a change of temperature scale into the range and value a numeric control
 * takes. The number parsed from the text, the range from DesignRange and the range on screen come
 * together in SpinSettingFor.
 */
#include "spin_text.h"

#include "cue_catalogue.h"
#include "state_text.h"
#include "temperature.h"

#include <QString>

#include <algorithm>
#include <string>

namespace velmoran {

std::optional<std::int64_t> SpinTextNumber(std::string_view text)
{
    bool ok = false;
    const qlonglong number =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

int ClampToSpinRange(std::int64_t number, int minimum, int maximum)
{
    // Clamping in 64 bits before the cast keeps a huge number from wrapping into a valid-looking
    // int.
    return static_cast<int>(std::clamp<std::int64_t>(number, minimum, maximum));
}

SpinRange DesignRange(std::string_view cue_name, bool fahrenheit)
{
    if (fahrenheit && cue_name == kTemperatureCue)
        return {kFahrenheitRange.minimum, kFahrenheitRange.maximum};
    const CuePageControl* cue = FindCue(std::string(cue_name).c_str());
    return {cue->minimum, cue->maximum};
}

SpinSetting SpinSettingFor(std::int64_t number, SpinRange shown, SpinRange design)
{
    // With -70 to 70 shown and a design range of -150 to 200, 120 widens the range and stays 120,
    // while 250 leaves it alone and becomes 70.
    SpinRange range = shown;
    if (design.Holds(number) && !shown.Holds(number))
        range = {std::min(shown.minimum, design.minimum), std::max(shown.maximum, design.maximum)};
    return {range, ClampToSpinRange(number, range.minimum, range.maximum)};
}

SpinSetting TemperatureOnScale(int shown, bool fahrenheit)
{
    const TemperatureRange range = fahrenheit ? kFahrenheitRange : kCelsiusRange;
    const double value = static_cast<double>(shown);
    const std::int64_t converted = RoundHalfEven(fahrenheit ? CelsiusToFahrenheit(value) : FahrenheitToCelsius(value));
    return {{range.minimum, range.maximum}, ClampToSpinRange(converted, range.minimum, range.maximum)};
}

} // namespace velmoran
