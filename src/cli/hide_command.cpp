// velmoran-cli hide: a message from standard input or a file, hidden in a copy of a picture
// written to a new PNG or BMP file, with the checks and the message of the window's "Insert".

#include "cli_failure.h"
#include "commands.h"
#include "cue_key.h"
#include "picture_output.h"

#include "base64.h"
#include "message_hiding.h"
#include "stegano.h"
#include "wipe_on_exit.h"

#include <ostream>

namespace velmoran {
namespace {

StegoMethod ChosenMethod(const CommandLine& line)
{
    if (line.Has("--naive") && line.Has("--random-x"))
        throw CliFailure(kExitUsage, "hide: --naive and --random-x exclude each other");
    return line.Has("--naive") ? StegoMethod::Naive : StegoMethod::RandomX;
}

// Longer messages cannot be framed in any picture, so nothing more is read.
std::string ReadMessage(const CommandLine& line, CliIo& io)
{
    constexpr auto kLimit = static_cast<std::size_t>(TStegano::MaxMessageLength);
    if (const std::optional<std::string> path = line.Value("--message-file"))
        return ReadFileAtMost(*path, kLimit);
    return ReadAtMost(io.in, kLimit);
}

} // namespace

int HideCommand(std::span<const std::string> args, CliIo& io)
{
    const CommandLine line = ParseCommandLine(
        {"hide", {"--naive", "--random-x", "--encrypted", "--force", kAskPhraseFlag},
         {kStateOption, "--message-file"}, 2, 2},
        args);
    const std::string& picture_path = line.Operands()[0];
    const std::string& output_path = line.Operands()[1];
    const StegoMethod method = ChosenMethod(line);
    CheckPictureOutput(output_path, line.Has("--force"));

    // "Use password" is ticked exactly when cues are named; Naive uses no key at all.
    StegoKeyBlock key{};
    const WipeOnExit wipe_key(key);
    if (method == StegoMethod::RandomX) {
        if (NamesCues(line))
            CueKeyBlock(line, io, key);
        else
            HashPhraseToKey(io.context.fallback_key_phrase, key);
    }
    std::string message = ReadMessage(line, io);
    const WipeOnExit wipe_message(message);
    std::uint8_t kind = MessageKind::Plaintext;
    if (line.Has("--encrypted")) {
        kind = MessageKind::Encrypted;
        std::string decoded = DecodeBase64(message);
        message.swap(decoded);
        SecureWipe(decoded.data(), decoded.size());
    }

    const QImage picture = LoadInputPicture(picture_path);
    HideOutcome outcome = HideMessage(picture, message, kind, method, key, io.context.regional.decimal_separator);
    if (!outcome.picture)
        throw CliFailure(kExitRefused, AboutFile(picture_path, OneLine(outcome.report)));
    SaveOutputPicture(*outcome.picture, output_path);
    io.out << TerminalLines(outcome.report) << '\n';
    return kExitSuccess;
}

} // namespace velmoran
