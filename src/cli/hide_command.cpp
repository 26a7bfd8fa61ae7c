// velmoran-cli hide: a message from standard input or a file, hidden in a copy of a picture
// written to a new PNG or BMP file, with the checks and the message of the window's "Insert",
// and what standard analysis would estimate for the picture written.

#include "cli_failure.h"
#include "commands.h"
#include "cue_key.h"
#include "picture_streams.h"
#include "standard_input.h"
#include "terminal_progress.h"

#include "encrypted_message.h"
#include "hiding_key.h"
#include "message_hiding.h"
#include "picture_detectability.h"
#include "stegano.h"
#include "wipe_on_exit.h"

#include <optional>
#include <ostream>
#include <utility>

namespace velmoran {
namespace {

constexpr std::string_view kMessageFileOption = "--message-file";

StegoMethod ChosenMethod(const CommandLine& line)
{
    if (line.Has("--naive") && line.Has("--random-x"))
        throw CliFailure(kExitUsage, "hide: --naive and --random-x exclude each other");
    // Naive takes no key, as the window clears "Use password" for it. Cues named all the same
    // would be read by nobody: a message the user believes keyed would be found by anyone, and
    // a phrase line given for --ask-phrase would be hidden as the start of the message.
    if (line.Has("--naive") && NamesCues(line))
        throw CliFailure(kExitUsage, "hide: --naive takes no key; --state and --ask-phrase go with --random-x");
    return line.Has("--naive") ? StegoMethod::Naive : StegoMethod::RandomX;
}

std::string MessagePath(const CommandLine& line)
{
    return line.Value(kMessageFileOption).value_or(std::string(kStandardStream));
}

// Longer messages cannot be framed in any picture, so nothing more is read.
std::string ReadMessage(const std::string& path, CliIo& io)
{
    constexpr auto kLimit = static_cast<std::size_t>(TStegano::MaxMessageLength);
    if (path != kStandardStream)
        return ReadFileAtMost(path, kLimit);
    return ReadAtMost(io.in, kLimit);
}

// The bytes of an encrypted text as encrypt prints it. What the window's lenient decoding would
// skip, cut off or pass on in a shape decrypt refuses is refused here, before anything is read
// or written.
SecretString DecodedEncryptedText(std::string_view text, const std::string& source)
{
    DecodedEncryptedMessage decoded = DecodeEncryptedMessage(text);
    if (const std::optional<std::string> refusal = StrictRefusal(decoded))
        throw CliFailure(kExitRefused,
                         AboutFile(source, *refusal + "; --encrypted takes the lines that encrypt prints"));
    return std::move(decoded.bytes);
}

// An empty message, or one no picture can hold, is the message's fault; any other refusal is
// named after the picture.
struct MessageToHide {
    SecretString bytes;
    std::uint8_t kind = MessageKind::Plaintext;
};

// The message as read, or with --encrypted the bytes of the encrypted text it holds.
MessageToHide ReadMessageToHide(const CommandLine& line, const std::string& path, CliIo& io)
{
    std::string read = ReadMessage(path, io);
    const WipeOnExit wipe_read(read);
    if (line.Has("--encrypted"))
        return {DecodedEncryptedText(read, InputName(path)), MessageKind::Encrypted};
    return {SecretString(read), MessageKind::Plaintext};
}

std::string RefusalLine(const HideOutcome& outcome, QSize picture_size, const std::string& picture_name,
                        const std::string& message_name)
{
    const bool messages_fault =
        outcome.refusal == HideRefusal::EmptyMessage || outcome.refusal == HideRefusal::TooLong;
    const std::string& refused = messages_fault ? message_name : picture_name;
    return AboutFile(refused, OneLine(RefusalReason(outcome, picture_size)));
}

} // namespace

int HideCommand(std::span<const std::string> args, CliIo& io)
{
    const CommandLine line = ParseCommandLine(
        {"hide", {"--naive", "--random-x", "--plus-minus-one", "--encrypted", "--force", "--quiet", "-q", kAskPhraseFlag},
         {kStateOption, kMessageFileOption}, 2, 2},
        args);
    const std::string& picture_path = line.Operands()[0];
    const std::string& output_path = line.Operands()[1];
    const std::string message_path = MessagePath(line);
    CheckOneStandardInputReader("hide", {{picture_path == kStandardStream, "PICTURE -"},
                                         {line.Value(kStateOption) == kStandardStream, "--state -"},
                                         {message_path == kStandardStream, "the message"}});
    const StegoMethod method = ChosenMethod(line);
    const BitChange change = line.Has("--plus-minus-one") ? BitChange::PlusMinusOne : BitChange::Flip;
    CheckInputOperand(picture_path, io);
    CheckOutputOperand(output_path, line.Has("--force"), io);

    // "Use password" is ticked exactly when cues are named; Naive uses no key at all.
    StegoKeyBlock key{};
    const WipeOnExit wipe_key(key);
    if (method == StegoMethod::RandomX)
        ChooseHidingKey(
            NamesCues(line), [&](StegoKeyBlock& password_key) { CueKeyBlock(line, io, password_key); },
            io.context.fallback_key_phrase, key);
    const MessageToHide hidden = ReadMessageToHide(line, message_path, io);
    const std::string_view message = hidden.bytes.View();
    const std::uint8_t kind = hidden.kind;

    const bool quiet = line.Has("--quiet") || line.Has("-q");
    HideOutcome outcome;
    std::optional<DetectabilityEstimate> estimate;
    {
        StagedProgress progress(io, "hide",
                                {"reading " + InputName(picture_path), "hiding the message", "writing " + output_path,
                                 "analysing " + output_path});
        // The picture read is the one written: the message is laid over it, not over a copy.
        QImage picture = ReadPictureOperand(picture_path, io, progress.Work());
        const QSize picture_size = picture.size();
        progress.Begin(1);
        outcome = HideMessageInPlace(std::move(picture), message, kind, method, change, key,
                                     io.context.regional.decimal_separator, progress.Work());
        if (!outcome.picture)
            throw CliFailure(kExitRefused,
                             RefusalLine(outcome, picture_size, InputName(picture_path), InputName(message_path)));
        progress.Begin(2);
        WritePictureOperand(*outcome.picture, output_path, line.Has("--force"), io, progress.Work());
        // The estimate is only reported, so a quiet hide does not make it.
        if (!quiet) {
            progress.Begin(3);
            estimate = EstimatePictureDetectability(*outcome.picture, progress.Work());
        }
    }
    // Standard output carries results only: the picture, where it goes there.
    if (!quiet) {
        io.err << TerminalLines(outcome.report) << '\n';
        if (estimate)
            io.err << DescribeDetectability(*estimate, io.context.regional.decimal_separator) << '\n';
    }
    return kExitSuccess;
}

} // namespace velmoran
