// State texts, as a state file or the clipboard gives them: the checks that refuse a text
// outright, the split into lines and pairs, and the search for what keeps a text from giving
// back its password.

#include "fuzz_check.h"
#include "state_list.h"
#include "state_problems.h"
#include "state_text_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmoran;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (ValidateStateText(bytes))
        return 0;
    StateList state;
    state.SetText(WithoutByteOrderMark(bytes));

    StateList again;
    again.SetText(state.Text());
    FuzzCheck(again.Lines() == state.Lines(), "the lines of a state text survive writing it out");
    if (!state.Lines().empty()) {
        const std::string_view first = state.Lines().front().View();
        const std::string_view name = first.substr(0, first.find('='));
        (void)state.Lookup(name);
    }

    // Both ways round: the decimal point and comma swap places between languages.
    for (const auto& [decimal, thousands] : {std::pair{'.', ','}, std::pair{',', '.'}}) {
        const StateProblems problems = FindStateProblems(state, decimal, thousands);
        FuzzCheck(problems.None() == problems.Descriptions().empty(),
                  "a state text has problems exactly when they can be described");
    }
    return 0;
}
