/*
 * Works out the key block for a command from a state text, a typed phrase, or the defaults of a
 * fresh window. CueKeyBlock gets a state from a file, from standard input or from DefaultState,
 * applies it, puts the asked phrase in place of the state's, and only then derives the key.
 * Whatever fails on the way is thrown as a CliFailure before the key is written, so the caller's
 * buffer is then unchanged.
 */
#include "cue_key.h"

#include "cli_failure.h"
#include "secret_input.h"

#include "cue_key_block.h"
#include "file_path.h"
#include "state_file.h"
#include "state_messages.h"
#include "state_rules.h"
#include "state_text_check.h"
#include "typed_phrase.h"
#include "wipe_on_exit.h"

#include <cstring>
#include <istream>
#include <ostream>
#include <string>

namespace velmoran {
namespace {

// A state as read, and the warning to give once it has been applied: a state that cannot be
// applied at all is refused without first being announced as applied.
struct ChosenStateText {
    StateList state;
    // Empty when there is nothing to warn of.
    std::string warning;
};

// A state that would not give back the password it was saved with is refused, naming why,
// unless --partial-state asks for it to be applied as the window applies it; the reasons are
// then a warning.
ChosenStateText StateFromBytes(std::string_view bytes, const std::string& name, const CommandLine& line, CliIo& io)
{
    const RegionalSettings& regional = io.context.regional;
    LoadedStateText loaded = LoadStateText(bytes, regional.decimal_separator, regional.thousands_separator);
    // A refusal is final: it is tested before the problems, so --partial-state does not get past
    // it.
    if (loaded.refusal)
        throw CliFailure(kExitUnreadable, AboutFile(name, *loaded.refusal));
    if (loaded.problems.None())
        return {std::move(loaded.state), {}};
    const std::string reasons = StateProblemsInOneLine(loaded.problems);
    if (!line.Has(kPartialStateFlag))
        throw CliFailure(kExitUnreadable, AboutFile(name, "incomplete or faulty state: " + reasons + " (" +
                                                              std::string(kPartialStateFlag) + " applies it)"));
    return {std::move(loaded.state), "velmoran-cli: warning: " + AboutFile(name, "applied as it is: " + reasons)};
}

ChosenStateText StateFromFile(const std::string& path, const CommandLine& line, CliIo& io)
{
    const StateFileRead read = ReadStateFile(path);
    switch (read.fault) {
    case StateFileFault::None:
        break;
    case StateFileFault::Missing:
    case StateFileFault::Unreadable:
        // The error number travels in the result, so the message does not depend on what errno
        // holds by now.
        throw CliFailure(kExitUnreadable, AboutFile(path, std::strerror(read.error_number)));
    case StateFileFault::NotRegular:
        throw CliFailure(kExitUnreadable, AboutFile(path, "not a regular file"));
    case StateFileFault::TooLarge:
        throw CliFailure(kExitUnreadable, OneLine(read.error.toStdString())); // it names the file
    }
    if (read.readable_by_others)
        io.err << "velmoran-cli: warning: " << ReadablePath(path)
               << " can be read by other users, and it holds the common phrase (chmod 600 it)\n";
    return StateFromBytes(read.bytes, path, line, io);
}

// "--state -": the state text comes through a pipe, so that it need never lie in a file.
ChosenStateText StateFromStandardInput(const CommandLine& line, CliIo& io)
{
    // On a terminal the phrase comes through ask_phrase_on_terminal and not from io.in, so only a
    // piped input would have to serve both.
    if (line.Has(kAskPhraseFlag) && !io.context.input_is_terminal)
        throw CliFailure(kExitUsage, "--state - and --ask-phrase cannot both come from standard input");
    // A text of exactly kMaxStateTextBytes is accepted. The test below relies on ReadAtMost
    // returning more than the limit when the input is longer.
    std::string bytes = ReadAtMost(io.in, kMaxStateTextBytes);
    const WipeOnExit wipe_bytes(bytes);
    if (bytes.size() > kMaxStateTextBytes)
        throw CliFailure(kExitUnreadable, "standard input: too large to be a state text");
    return StateFromBytes(bytes, "standard input", line, io);
}

ChosenStateText ChosenState(const CommandLine& line, const CueSettings& fresh, CliIo& io)
{
    const std::optional<std::string> path = line.Value(kStateOption);
    if (!path)
        return {DefaultState(fresh), {}};
    if (*path == "-")
        return StateFromStandardInput(line, io);
    return StateFromFile(*path, line, io);
}

std::string AskedPhrase(CliIo& io)
{
    std::optional<std::string> phrase;
    if (io.context.input_is_terminal) {
        phrase = io.context.ask_phrase_on_terminal();
    } else {
        std::string line;
        char c = 0;
        bool any = false;
        // Reading stops right after the line break and leaves the rest of io.in for the command:
        // from "phrase\ntext", encrypt takes "phrase" here and reads "text" later as its input.
        while (io.in.get(c) && c != '\n') {
            any = true;
            AppendWithoutCopies(line, std::string_view(&c, 1));
        }
        // An empty line is an empty phrase, and a last line without a line break still counts.
        // Only input that ends before its first byte gives no phrase at all.
        if (any || c == '\n') {
            // A line ending in CR LF gives the same phrase as one ending in LF.
            if (line.ends_with('\r'))
                line.pop_back();
            phrase = std::move(line);
        }
        SecureWipe(&c, 1);
    }
    if (!phrase)
        throw CliFailure(kExitUsage, "--ask-phrase: no phrase was given");
    if (const std::optional<std::string> problem = TypedPhraseProblem(*phrase)) {
        // The throw leaves the function without handing the phrase on, so it is wiped here first.
        SecureWipe(phrase->data(), phrase->size());
        throw CliFailure(kExitRefused, AboutFile("standard input", *problem));
    }
    return std::move(*phrase);
}

} // namespace

// FindCommand passes this answer to ChooseHidingKey, next to the fallback phrase.
bool NamesCues(const CommandLine& line) { return line.Value(kStateOption) || line.Has(kAskPhraseFlag); }

void CueKeyBlock(const CommandLine& line, CliIo& io, std::span<std::uint8_t, kKeyBlockBytes> key)
{
    const std::optional<std::string> path = line.Value(kStateOption);
    // Taken once and used twice: a default state is built from these settings and then applied
    // over the same ones, so both steps see one moment in time.
    const CueSettings fresh = FreshCueSettings(LocalNow());
    const ChosenStateText chosen = ChosenState(line, fresh, io);
    const StateList& state = chosen.state;
    const RegionalSettings& regional = io.context.regional;
    AppliedState applied = ApplyState(state, fresh, regional.decimal_separator, regional.thousands_separator);
    if (applied.failure) {
        const std::string name = !path ? "state" : *path == "-" ? "standard input" : *path;
        throw CliFailure(kExitUnreadable, AboutFile(name, *applied.failure));
    }
    if (!chosen.warning.empty())
        io.err << chosen.warning << '\n';
    // The phrase is asked for last, so that nobody types one for a state that is then refused. It
    // has to follow ApplyState, whose cues it changes.
    if (line.Has(kAskPhraseFlag)) {
        std::string asked = AskedPhrase(io);
        const WipeOnExit wipe_asked(asked);
        applied.cues.common_phrase = asked;
    }
    KeyBlockOfCues(applied.cues, state, regional.date_separator, key);
}

} // namespace velmoran
