#pragma once
// What keeps a state text from giving back the password it was saved with. Every state this
// program saves holds the "[PasswordState]", "[Misc]" and "[PasswordCodes]" lines, the phrase,
// the caption, the temperature, the count, the date while "use calendar" is ticked, and the code
// of every checkbox cue. Applying a text without them quietly keeps what the window shows or
// derives a code, and a value that is not as the program writes it is quietly left out or
// clamped: either way the password changes without a word. The window asks before applying
// such a text, the command line refuses it unless told otherwise.

#include "state_list.h"

#include <cstddef>
#include <string>
#include <vector>

namespace velmoran {

// A line that cannot be applied as written.
struct StateLineFault {
    std::size_t line_number; // from 1, as an editor counts
    std::string line;        // shortened, control characters replaced
    std::string what;
};

struct StateProblems {
    std::vector<std::string> missing_lines;     // "CommonPhrase", "[Misc]", ... in the order of a saved state
    std::vector<std::string> cues_without_code; // catalogue order
    std::vector<StateLineFault> faults;         // in the order of the lines
    // Every line this program saves ends in CR LF, so a text that stops inside a line may have
    // been cut short: a code cut in its middle would still look like a code.
    bool ends_inside_a_line = false;

    bool None() const noexcept
    {
        return missing_lines.empty() && cues_without_code.empty() && faults.empty() && !ends_inside_a_line;
    }

    // One sentence per kind of problem, each naming what it is about: the missing lines, the cues
    // without a code, one for each faulty line, then the unended last line.
    std::vector<std::string> Descriptions() const;
};

// Decimal and thousands separators are those the calendar's number is read with.
[[nodiscard]] StateProblems FindStateProblems(const StateList& state, char decimal_separator,
                                              char thousands_separator);

} // namespace velmoran
