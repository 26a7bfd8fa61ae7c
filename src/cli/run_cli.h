#pragma once
// velmoran-cli as a function: the arguments after the program's name, the three standard
// streams and what the process around it offers. Returns the exit status.

#include "cli_context.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace velmoran {

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const CliContext& context);

} // namespace velmoran
