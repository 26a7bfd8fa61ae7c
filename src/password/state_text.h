#pragma once
// Building the state text from the cues, and reading ticks back from it.
//
// Layout: "[PasswordState]"; "_" + name + "=1" per ticked checkbox and "_" + name + "=" + text
// per spin edit, in catalogue order; "Calendar=" + date-time number while "use calendar" is
// ticked; "CommonPhrase=" + phrase; "[Misc]"; "ProgramCaption=" + caption; "[PasswordCodes]";
// name + "=" + code string for every checkbox cue.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cue_snapshot.h"
#include "state_list.h"

namespace velmoran {

inline constexpr std::string_view kStateSectionHeader = "[PasswordState]";
inline constexpr std::string_view kCalendarKey = "Calendar";
inline constexpr std::string_view kCommonPhraseKey = "CommonPhrase";
inline constexpr std::string_view kProgramCaptionKey = "ProgramCaption";
inline constexpr std::string_view kDefaultCommonPhrase = "pinecone";
inline constexpr std::string_view kDefaultProgramCaption = "Velmoran";
inline constexpr std::string_view kTemperatureCue = "Temperature";
inline constexpr std::string_view kHowManyCue = "HowMany";
inline constexpr std::string_view kFahrenheitCue = "Fahrenheit";

// The default state: nothing ticked, the spin edits as they are, the phrase "pinecone", the
// caption "Velmoran" and the derived code of every checkbox cue. A temperature shown in
// Fahrenheit is written in Celsius, the scale the default state leaves the window in.
void BuildDefaultState(StateList& state, std::span<const CueSnapshot> cues);

// Replaces state by the state of the cues now. Every code is looked up in the state as it
// was before, so stored codes survive; calendar_number is present while "use calendar" is
// ticked.
void CaptureState(StateList& state, std::span<const CueSnapshot> cues,
                  std::optional<std::string_view> calendar_number, std::string_view common_phrase,
                  std::string_view caption);

// Whether applying the state ticks the checkbox cue: its "_" line holds exactly "1".
bool IsTicked(const StateList& state, std::string_view cue_name);

// The value applying the state gives a spin-edit cue: the line under its plain name or, when
// that is empty, the "_" line under which the state text records it.
SecretString SpinEditValue(const StateList& state, std::string_view cue_name);

} // namespace velmoran
