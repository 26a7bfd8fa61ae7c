#pragma once
// Standard input can be read once: a command line that has two things come from it is refused
// before anything is read.

#include <initializer_list>
#include <string_view>

namespace velmoran {

struct StandardInputReader {
    bool reads;            // whether this command line has it come from standard input
    std::string_view what; // "PICTURE -", "the message"
};

// Throws CliFailure (usage) naming the first two readers when more than one reads.
void CheckOneStandardInputReader(std::string_view command, std::initializer_list<StandardInputReader> readers);

} // namespace velmoran
