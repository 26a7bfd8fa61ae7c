/*
 * Builds and queries the plain cue values. FreshCueSettings pushes one setting per catalogue
 * control, in catalogue order, and PageChecksumText relies on that order when it pairs settings
 * with catalogue entries by index. Lookups by name scan the list instead.
 */
#include "cue_settings.h"

#include "cue_catalogue.h"
#include "page_checksum.h"
#include "state_text.h"

#include <QDateTime>

#include <algorithm>

namespace velmoran {

CueSetting CueSetting::Checkbox(std::string name, bool ticked)
{
    return {std::move(name), CueKind::Checkbox, ticked, 0, {0, 0}, {}};
}

CueSetting CueSetting::SpinEdit(std::string name, int value, SpinRange range, std::string shown_text)
{
    return {std::move(name), CueKind::SpinEdit, false, value, range, std::move(shown_text)};
}

void CueSetting::Hold(int number)
{
    // Number and text change together, since Snapshots passes on only the text; the range is not
    // consulted here.
    value = number;
    shown_text = std::to_string(number);
}

bool CueSettings::IsTicked(std::string_view name) const
{
    return std::ranges::any_of(cues, [&](const CueSetting& cue) { return cue.name == name && cue.ticked; });
}

CueSetting* CueSettings::Find(std::string_view name)
{
    // The pointer leads into the vector, so adding or removing cues can invalidate it; an unknown
    // name gives null.
    const auto found = std::ranges::find(cues, name, &CueSetting::name);
    return found == cues.end() ? nullptr : &*found;
}

std::vector<CueSnapshot> CueSettings::Snapshots() const
{
    std::vector<CueSnapshot> snapshots;
    snapshots.reserve(cues.size());
    for (const CueSetting& cue : cues)
        snapshots.push_back({cue.name, cue.kind, cue.ticked, cue.shown_text});
    return snapshots;
}

std::string PageChecksumText(const CueSettings& cues, int page)
{
    const std::vector<const CuePageControl*>& catalogue = CueCatalogue();
    std::vector<int> ticked;
    // A setting carries no page or tab of its own, so entry i of the catalogue supplies them; the
    // shorter list ends the loop.
    for (std::size_t i = 0; i < cues.cues.size() && i < catalogue.size(); ++i)
        if (catalogue[i]->page == page && cues.cues[i].kind == CueKind::Checkbox && cues.cues[i].ticked)
            ticked.push_back(catalogue[i]->tab);
    return ChecksumText(PageChecksum(ticked));
}

CueSettings FreshCueSettings(const CivilDateTime& now)
{
    CueSettings fresh;
    for (const CuePageControl* control : CueCatalogue()) {
        if (control->Kind() == CueKind::SpinEdit)
            fresh.cues.push_back(CueSetting::SpinEdit(control->name, control->value, {control->minimum, control->maximum},
                                                      std::to_string(control->value)));
        else
            fresh.cues.push_back(CueSetting::Checkbox(control->name, false));
    }
    fresh.calendar = now;
    fresh.common_phrase = kDefaultCommonPhrase;
    fresh.caption = kDefaultProgramCaption;
    return fresh;
}

CivilDateTime LocalNow()
{
    // One reading of the clock supplies both date and time, so the two cannot fall on either side
    // of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
}

} // namespace velmoran
