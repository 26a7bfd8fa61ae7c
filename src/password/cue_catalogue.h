#pragma once
// The six cue pages and every control on them, in the window's creation order. This order is
// part of the password: cue texts are concatenated in it, and tab positions weigh the page
// checksums. The window builds the pages from this table and the logic reads the same table.

#include "cue_kind.h"

#include <span>
#include <vector>

namespace velmoran {

inline constexpr int kCueTag = 9;
inline constexpr int kFirstChecksumTag = 1000;
// The window keeps room for ten checksum fields; the six pages use the first six.
inline constexpr int kLastChecksumTag = kFirstChecksumTag + 9;

enum class PageControlKind { Checkbox, SpinEdit, Calendar, ChecksumEdit, Label };

struct CuePageControl {
    const char* name;
    PageControlKind kind;
    int page;            // index of the cue page, 0 = "Well being"
    const char* text;    // caption of a checkbox or label, hint of a checksum field
    int tab;             // tab position within the page, -1 for labels
    int left, top;
    int width, height;   // 0 where the control sizes itself to its caption
    int minimum, maximum, value; // spin edits only
    int tag;             // kCueTag for cues, kFirstChecksumTag + page for checksum fields
    bool right_aligned = false;
    const char* buddy = nullptr; // labels: the control the label captions

    bool IsCue() const { return tag == kCueTag; }
    CueKind Kind() const { return kind == PageControlKind::SpinEdit ? CueKind::SpinEdit : CueKind::Checkbox; }
};

struct CuePage {
    const char* name;
    const char* caption;
};

inline constexpr int kCuePageCount = 6;

std::span<const CuePage> CuePages();

// Every control of the six cue pages, page by page, in creation order.
std::span<const CuePageControl> CuePageControls();

// The 112 password cues (110 checkboxes, 2 spin edits) in catalogue order.
const std::vector<const CuePageControl*>& CueCatalogue();

// The cue of that name, or nullptr.
const CuePageControl* FindCue(const char* name);

} // namespace velmoran
