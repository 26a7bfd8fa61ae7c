/*
 * Walks the readers in order, remembers the first that reads standard input and throws at the
 * second.
 */
#include "standard_input.h"

#include "cli_failure.h"

#include <string>

namespace velmoran {

void CheckOneStandardInputReader(std::string_view command, std::initializer_list<StandardInputReader> readers)
{
    std::string_view first;
    for (const StandardInputReader& reader : readers) {
        if (!reader.reads)
            continue;
        // An empty first means no reader found yet, so a reader that reads must have a non-empty
        // what.
        if (first.empty()) {
            first = reader.what;
            continue;
        }
        throw CliFailure(kExitUsage, std::string(command) + ": " + std::string(first) + " and " +
                                         std::string(reader.what) + " cannot both come from standard input");
    }
}

} // namespace velmoran
