#pragma once
// The arguments of one command: its options and its operands, checked against what the command
// takes. Every mistake is a usage failure naming the command.

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

inline constexpr std::string_view kStateOption = "--state";
inline constexpr std::string_view kPartialStateFlag = "--partial-state";

// A flag that only says how an option's value is taken: every command with the option takes the
// flag as well, and the flag without the option is a usage mistake.
struct OptionModifier {
    std::string_view option;
    std::string_view flag;
};

inline constexpr OptionModifier kOptionModifiers[] = {{kStateOption, kPartialStateFlag}};

struct CommandGrammar {
    std::string_view name;
    std::vector<std::string_view> flags;          // options without a value, "--force"
    std::vector<std::string_view> value_options;  // options with one, "--state FILE" or "--state=FILE"
    std::size_t min_operands = 0;
    std::size_t max_operands = 0;
};

class CommandLine {
public:
    bool Has(std::string_view flag) const { return flags_.contains(std::string(flag)); }
    std::optional<std::string> Value(std::string_view option) const;
    const std::vector<std::string>& Operands() const { return operands_; }

private:
    friend CommandLine ParseCommandLine(const CommandGrammar& grammar, std::span<const std::string> args);

    std::set<std::string> flags_;
    std::map<std::string, std::string, std::less<>> values_;
    std::vector<std::string> operands_;
};

// args are those after the command's name; "--" ends the options. Throws CliFailure (usage).
CommandLine ParseCommandLine(const CommandGrammar& grammar, std::span<const std::string> args);

} // namespace velmoran
