/*
 * Turns an argument list into one command run and an exit status. Dispatch answers help and
 * version requests itself, looks other names up in kCommands and hands the matching function the
 * arguments after the name. Failures come up as exceptions, which RunCli turns into a line on err
 * and a status before it flushes out.
 */
#include "run_cli.h"

#include "cli_failure.h"
#include "commands.h"
#include "help_texts.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <span>
#include <utility>

namespace velmoran {
namespace {

using Command = int (*)(std::span<const std::string>, CliIo&);

constexpr std::array<std::pair<std::string_view, Command>, 8> kCommands{{
    {"password", PasswordCommand},
    {"encrypt", EncryptCommand},
    {"decrypt", DecryptCommand},
    {"hide", HideCommand},
    {"find", FindCommand},
    {"clear", ClearCommand},
    {"planes", PlanesCommand},
    {"analyse", AnalyseCommand},
}};

Command FindCommandNamed(std::string_view name)
{
    for (const auto& [command_name, command] : kCommands)
        if (command_name == name)
            return command;
    return nullptr;
}

bool IsHelpOption(std::string_view arg) { return arg == "--help" || arg == "-h"; }

bool AsksForHelp(std::span<const std::string> args)
{
    // After "--" a "--help" is an operand, so "hide -- --help" goes to the command. Without a "--"
    // the end is args.end() and the comparison still holds.
    const auto end = std::find(args.begin(), args.end(), "--");
    return std::find_if(args.begin(), end, [](const std::string& arg) { return IsHelpOption(arg); }) != end;
}

int Dispatch(const std::vector<std::string>& args, CliIo& io)
{
    if (args.empty())
        throw CliFailure(kExitUsage, "no command given (see velmoran-cli --help)");
    const std::string& name = args.front();
    if (IsHelpOption(name)) {
        io.out << ProgramHelp();
        return kExitSuccess;
    }
    if (name == "--version") {
        io.out << "velmoran-cli " VELMORAN_VERSION "\n";
        return kExitSuccess;
    }
    const Command command = FindCommandNamed(name);
    if (!command)
        throw CliFailure(kExitUsage, "unknown command " + name + " (see velmoran-cli --help)");
    // args is not empty here, so begin() + 1 is valid; a lone command name gives an empty span.
    const std::span<const std::string> rest(args.begin() + 1, args.end());
    if (AsksForHelp(rest)) {
        // The result is dereferenced as it comes, so a name added to kCommands needs a help text
        // as well.
        io.out << *CommandHelp(name);
        return kExitSuccess;
    }
    return command(rest, io);
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const CliContext& context)
{
    CliIo io{in, out, err, context};
    int status = kExitSuccess;
    // Handlers are tried from the top, so std::bad_alloc has to stand before std::exception, its
    // base, to keep its own message.
    try {
        status = Dispatch(args, io);
    } catch (const CliFailure& failure) {
        err << "velmoran-cli: " << failure.what() << '\n';
        status = failure.Status();
    } catch (const std::bad_alloc&) {
        err << "velmoran-cli: not enough memory\n";
        status = kExitRefused;
    } catch (const std::exception& error) {
        // Anything else the system refused (no random source, a thread that cannot start).
        err << "velmoran-cli: " << error.what() << '\n';
        status = kExitRefused;
    }
    // Output that could not be written makes a failure of a command that would have succeeded;
    // one that failed already said why.
    if (!out.flush() && status == kExitSuccess) {
        err << "velmoran-cli: " << kCannotWriteStandardOutput << '\n';
        status = kExitRefused;
    }
    return status;
}

} // namespace velmoran
