#pragma once
// The cues as they are set: the ticks and numbers of the cue pages, the calendar, the common
// phrase and the caption, as plain values. The window fills one from its controls and shows one
// again; the command line starts from a freshly started window's.

#include "spin_text.h"

#include "cue_kind.h"
#include "cue_snapshot.h"
#include "date_time_number.h"

#include "secret_string.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

inline constexpr std::string_view kUseCalendarCue = "UseCalendar";

struct CueSetting {
    std::string name;             // catalogue name, also the key in the state text
    CueKind kind = CueKind::Checkbox;
    bool ticked = false;          // checkbox cues
    int value = 0;                // spin-edit cues: the number held
    SpinRange range{0, 0};        // spin-edit cues: the numbers it takes now
    std::string shown_text;       // spin-edit cues: the text shown, as typed

    static CueSetting Checkbox(std::string name, bool ticked);
    static CueSetting SpinEdit(std::string name, int value, SpinRange range, std::string shown_text);

    // A spin edit's number, shown as the control shows it.
    void Hold(int number);
};

struct CueSettings {
    std::vector<CueSetting> cues; // catalogue order
    CivilDateTime calendar;       // the calendar's date and time of day
    SecretString common_phrase;
    std::string caption;

    bool IsTicked(std::string_view name) const;
    bool UsesCalendar() const { return IsTicked(kUseCalendarCue); }
    CueSetting* Find(std::string_view name);
    // What the password and the state text read of the cues.
    std::vector<CueSnapshot> Snapshots() const;
};

// The checksum of a cue page as its field shows it: that of the page's ticked checkboxes, by
// their tab positions.
std::string PageChecksumText(const CueSettings& cues, int page);

// A window that has just started: nothing ticked, the catalogue's numbers and ranges, the phrase
// "pinecone", the caption "Velmoran" and the calendar at now.
CueSettings FreshCueSettings(const CivilDateTime& now);

// The local date and time, as a fresh window's calendar holds it.
CivilDateTime LocalNow();

} // namespace velmoran
