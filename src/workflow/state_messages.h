#pragma once
// What the user is told about state texts, the same in the window and on the command line.
// Lines are separated by CR LF, as in every message box of the program.

#include "state_problems.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

inline constexpr std::string_view kEmptyClipboardMessage = "The clipboard holds no text to import.";

// One cue whose saved value the cues could not take: "HowMany: the state holds 20000, the
// window shows 10000".
std::string UnrestoredCueNote(std::string_view name, std::string_view saved, std::string_view shown);

// The notes under a heading, one a line.
std::string UnrestoredCuesMessage(const std::vector<std::string>& notes);

// Why the state would not give back the password it was saved with, as a question whether to
// apply it anyway.
std::string StateProblemsQuestion(const StateProblems& problems);

// The same reasons in one line, separated by "; ", for a front end that has no room for a list.
std::string StateProblemsInOneLine(const StateProblems& problems);

} // namespace velmoran
