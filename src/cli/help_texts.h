#pragma once
// What --help prints for the program and for each command.

#include <optional>
#include <string>
#include <string_view>

namespace velmoran {

std::string_view ProgramHelp();

// Nothing for a name that is no command.
std::optional<std::string> CommandHelp(std::string_view command);

} // namespace velmoran
