#pragma once
// The state text and the cues as set: the default state, capturing the cues into the state,
// and applying a state to the cues as the window applies it, with what could not be restored.

#include "cue_settings.h"
#include "state_problems.h"

#include "state_list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

// The default state of the cues: nothing ticked, their numbers as shown, the phrase "pinecone".
StateList DefaultState(const CueSettings& cues);

// Replaces state by the state of the cues; every code is looked up in the state as it was, so
// stored codes survive. The calendar line, while it takes part, uses the decimal separator.
void CaptureState(StateList& state, const CueSettings& cues, char decimal_separator);

struct AppliedState {
    CueSettings cues;                     // the cues once the state is applied
    std::optional<std::string> failure;   // the calendar line could not be shown: only the ticks took
    std::vector<std::string> unrestored;  // "Temperature: the state holds 99999, the window shows 200"
};

// The cues after applying the state to those set now, in the window's order: the ticks, exactly
// as the state says (a switch of "Fahrenheit" converts the temperature and its range); the
// calendar while "use calendar" is ticked; the temperature and the count, a number beyond what a
// fresh window takes being clamped; the phrase and the caption unless the state's are empty.
AppliedState ApplyState(const StateList& state, CueSettings cues, char decimal_separator, char thousands_separator);

struct TakenStateText {
    StateList state;
    std::optional<std::string> refusal; // why the bytes cannot be a state text
};

// A state text from a file, a pipe or the clipboard, without a leading byte order mark; refused
// unless it can be one.
TakenStateText TakeStateText(std::string_view bytes);

struct LoadedStateText {
    StateList state;
    std::optional<std::string> refusal; // why the bytes cannot be a state text; nothing else is set then
    StateProblems problems;             // why it would not give back the password it was saved with
};

// A state text the user loads, taken as TakeStateText takes it and checked for what would change
// its password, the calendar's number read with these separators. Whether a text with problems
// is applied all the same is for the user to say.
LoadedStateText LoadStateText(std::string_view bytes, char decimal_separator, char thousands_separator);

} // namespace velmoran
