/*
 * Sorts the words after a command's name into flags, option values and operands, as the command's
 * CommandGrammar allows. ParseCommandLine makes one pass from left to right, in which the first
 * mistake throws through Usage, and then makes the checks that need the whole line: modifiers
 * without their option, and the number of operands. A CommandLine that is returned has therefore
 * passed every check here.
 */
#include "command_line.h"

#include "cli_failure.h"

#include <algorithm>

namespace velmoran {
namespace {

bool Lists(const std::vector<std::string_view>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

[[noreturn]] void Usage(const CommandGrammar& grammar, const std::string& what)
{
    throw CliFailure(kExitUsage, std::string(grammar.name) + ": " + what + " (see velmoran-cli " +
                                     std::string(grammar.name) + " --help)");
}

bool TakesFlag(const CommandGrammar& grammar, std::string_view flag)
{
    if (Lists(grammar.flags, flag))
        return true;
    // A modifier needs no entry in the grammar: a command that lists "--state" among its value
    // options takes "--partial-state" too.
    for (const OptionModifier& modifier : kOptionModifiers)
        if (modifier.flag == flag && Lists(grammar.value_options, modifier.option))
            return true;
    return false;
}

} // namespace

std::optional<std::string> CommandLine::Value(std::string_view option) const
{
    const auto found = values_.find(option);
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

CommandLine ParseCommandLine(const CommandGrammar& grammar, std::span<const std::string> args)
{
    CommandLine line;
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is an operand, and so is an empty argument.
        if (options_ended || arg == "-" || !arg.starts_with("-")) {
            line.operands_.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        // Only the first "=" splits: "--state=a=b" gives the value "a=b". Without one, equals is
        // npos and substr keeps the whole argument.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (TakesFlag(grammar, name)) {
            // "--json=yes" names a known flag: saying it is unknown would send the user to a
            // help text that lists it.
            if (equals != std::string::npos)
                Usage(grammar, name + " takes no value");
            line.flags_.insert(name);
        } else if (Lists(grammar.value_options, name)) {
            std::string value;
            if (equals != std::string::npos)
                value = arg.substr(equals + 1);
            else if (i + 1 < args.size())
                value = args[++i];
            // An empty value names no file and no method: "--state=" is a value left out.
            if (value.empty())
                Usage(grammar, name + " needs a value");
            // emplace keeps the first value and reports the second. A repeated flag is harmless,
            // as flags_ is a set.
            if (!line.values_.emplace(name, value).second)
                Usage(grammar, name + " is given twice");
        } else {
            Usage(grammar, "unknown option " + name);
        }
    }
    // This waits for the end of the loop because a modifier may stand before its option.
    for (const OptionModifier& modifier : kOptionModifiers)
        if (line.Has(modifier.flag) && !line.Value(modifier.option))
            Usage(grammar, std::string(modifier.flag) + " goes with " + std::string(modifier.option));
    if (line.operands_.size() < grammar.min_operands)
        Usage(grammar, "missing operand");
    if (line.operands_.size() > grammar.max_operands)
        Usage(grammar, "too many operands");
    return line;
}

} // namespace velmoran
