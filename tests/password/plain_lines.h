#pragma once
// The state's lines as plain strings, for comparing with a table of expected lines.

#include <string>
#include <vector>

#include "state_list.h"

namespace velmoran::testing {

inline std::vector<std::string> PlainLines(const StateList& state)
{
    std::vector<std::string> lines;
    for (const SecretString& line : state.Lines())
        lines.emplace_back(line.View());
    return lines;
}

} // namespace velmoran::testing
