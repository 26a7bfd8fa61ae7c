// velmoran-cli find: the silent search of the window on each picture, every core at work, the
// results in the order of the names.

#include "cli_failure.h"
#include "commands.h"
#include "cue_key.h"
#include "json_text.h"
#include "parallel_search.h"
#include "picture_output.h"
#include "picture_streams.h"
#include "standard_input.h"
#include "terminal_progress.h"

#include "base64.h"
#include "hiding_key.h"
#include "stego_messages.h"
#include "utf8_check.h"
#include "wipe_on_exit.h"

#include <algorithm>
#include <ostream>

namespace velmoran {
namespace {

// A kind other than the two known ones is given as its number, so that it can still be told apart.
std::string KindName(std::int32_t kind)
{
    if (kind == MessageKind::Plaintext)
        return "plaintext";
    if (kind == MessageKind::Encrypted)
        return "encrypted";
    return std::to_string(kind);
}

// Kinds without a name count as Base64 as well: only plaintext is shown as text.
bool IsBase64Shown(const FoundMessage& found) { return found.message.kind != MessageKind::Plaintext; }

// A found message as the window shows it, its Base64 lines ending as every line of a terminal does.
std::string Shown(const FoundMessage& found)
{
    // Base64 gets a line end here, plaintext does not. PrintText depends on that difference when
    // it separates several messages.
    const SecretString shown = ShownFoundMessage(found);
    if (!IsBase64Shown(found))
        return std::string(shown.View());
    return TerminalLines(shown) + '\n';
}

std::string JsonLine(const std::string& path, const PictureSearch& search)
{
    std::string line = "{\"file\":" + JsonString(path) + ",\"found\":" + (search.found ? "true" : "false");
    if (!search.error.empty())
        line += ",\"error\":" + JsonString(search.error);
    if (const std::optional<FoundMessage>& found = search.found) {
        const std::string_view bytes = found->Bytes();
        // A JSON string holds Unicode text, so a plaintext message that is not valid UTF-8 is
        // given as Base64, and "encoding" tells the reader which it is. "length" counts the bytes
        // of the message itself: three bytes give 3, though their Base64 has four characters.
        const bool as_text = found->message.kind == MessageKind::Plaintext && IsValidUtf8(bytes);
        std::string message = as_text ? JsonString(bytes) : JsonString(EncodeBase64(bytes));
        line += ",\"method\":" + JsonString(found->method == StegoMethod::Naive ? "naive" : "random-x") +
                ",\"kind\":" + JsonString(KindName(found->message.kind)) +
                ",\"length\":" + std::to_string(bytes.size()) +
                ",\"encoding\":" + JsonString(as_text ? "text" : "base64") + ",\"message\":" + message;
        SecureWipe(message.data(), message.size());
    }
    line += "}\n";
    return line;
}

// On a terminal the message is shown, not obeyed: it was written by whoever made the picture.
void PrintText(const std::string& path, const PictureSearch& search, bool with_name, bool raw, CliIo& io)
{
    // FindCommand has already written the error to standard error.
    if (!search.error.empty())
        return;
    if (!search.found) {
        io.err << "velmoran-cli: " << AboutFile(path, std::string(kNoMessageFoundMessage)) << '\n';
        return;
    }
    std::string shown = Shown(*search.found);
    const WipeOnExit wipe(shown);
    // The name goes through WriteShownText like the message, since a file name can hold control
    // characters too.
    if (with_name) {
        io.out << "==> ";
        WriteShownText(io, path, raw);
        io.out << " <==\n";
    }
    WriteShownText(io, shown, raw);
    // Among several pictures, the added line break lets the next heading start on a line of its
    // own. A single plaintext message gets nothing added, so redirected output holds just the
    // message.
    if (with_name && !IsBase64Shown(*search.found))
        io.out << '\n';
}

std::string SearchStatus(const SearchWatch& watch, const std::vector<std::string>& paths)
{
    std::string status = std::to_string(watch.Done()) + " of " + std::to_string(watch.Total()) + " pictures";
    // Several pictures may be in work at once, but only the first of them is named, as in "2 of 5
    // pictures, searching" and its name. Between pictures the count stands alone.
    if (const std::optional<std::size_t> running = watch.FirstRunning()) {
        const WorkProgress& progress = watch.Of(*running);
        const bool opening = progress.Stage() == static_cast<int>(SearchStage::Opening);
        status += std::string(", ") + (opening ? "reading " : "searching ") + InputName(paths[*running]) + " " +
                  PercentText(progress.Fraction());
    }
    return status;
}

// A picture from standard input is read before the search starts; the threads then take it as if
// from a file, and a failure to read it is reported in its place among the results.
struct PipedPicture {
    QImage picture;
    std::string error;
};

PipedPicture ReadPipedPicture(const std::vector<std::string>& paths, CliIo& io)
{
    PipedPicture piped;
    // Without a "-" among the operands, standard input is not touched.
    if (std::find(paths.begin(), paths.end(), kStandardStream) == paths.end())
        return piped;
    WorkProgress unwatched;
    // The failure is kept instead of thrown on, so the other pictures are still searched.
    try {
        piped.picture = ReadPictureOperand(std::string(kStandardStream), io, unwatched);
    } catch (const CliFailure& failure) {
        piped.error = failure.what();
    }
    return piped;
}

} // namespace

int FindCommand(std::span<const std::string> args, CliIo& io)
{
    // At least one picture; the largest std::size_t as maximum means no upper limit.
    const CommandLine line = ParseCommandLine(
        {"find", {"--json", "--raw", kAskPhraseFlag}, {kStateOption}, 1, static_cast<std::size_t>(-1)}, args);
    const std::vector<std::string>& paths = line.Operands();
    // "-" given twice counts as two readers of standard input, hence the third entry below.
    const auto piped_pictures = std::count(paths.begin(), paths.end(), kStandardStream);
    CheckOneStandardInputReader("find", {{piped_pictures > 0, "PICTURE -"},
                                         {line.Value(kStateOption) == kStandardStream, "--state -"},
                                         {piped_pictures > 1, "another PICTURE -"}});
    // All operands are checked before a state is read or a phrase asked for, so a bad one costs
    // the user no typing.
    for (const std::string& path : paths)
        CheckInputOperand(path, io);
    StegoKeyBlock key{};
    const WipeOnExit wipe_key(key);
    ChooseHidingKey(
        NamesCues(line), [&](StegoKeyBlock& password_key) { CueKeyBlock(line, io, password_key); },
        io.context.fallback_key_phrase, key);

    // This has to come after the key: with --ask-phrase on a pipe, the first line of standard
    // input is the phrase and the picture is what follows.
    const PipedPicture piped = ReadPipedPicture(paths, io);
    // The search is given PictureOpenFailure in place of CliFailure, so a picture that cannot be
    // opened is handed over as a failure of that picture. For "-" the opener only reads what was
    // loaded above.
    const PictureOpener open = [&](const std::string& path, WorkProgress& progress, PictureMemory& memory) {
        if (path == kStandardStream && !piped.error.empty())
            throw PictureOpenFailure(piped.error);
        if (path == kStandardStream)
            return piped.picture;
        try {
            return LoadInputPicture(path, progress, &memory);
        } catch (const CliFailure& failure) {
            throw PictureOpenFailure(failure.what());
        }
    };
    SearchWatch watch(paths.size());
    std::vector<PictureSearch> searches;
    {
        // The inner block ends the progress display before the first result is printed. Its
        // callback holds references to watch and paths, which both outlive it.
        const TerminalProgress shown(io, "find", [&] { return SearchStatus(watch, paths); });
        searches = SearchPictures(paths, key, io.context.threads, open, watch);
    }
    // An unreadable picture outweighs one without a message, whatever their order: "none,
    // unreadable" and "unreadable, none" both end in kExitUnreadable, while "none, found" ends in
    // kExitRefused.
    int status = kExitSuccess;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        PictureSearch& search = searches[i];
        if (!search.error.empty())
            io.err << "velmoran-cli: " << search.error << '\n';
        // With --json an error appears twice: as a line on standard error and as the "error"
        // member of the picture's object.
        if (line.Has("--json"))
            io.out << JsonLine(paths[i], search);
        else
            PrintText(InputName(paths[i]), search, paths.size() > 1, line.Has("--raw"), io);
        if (!search.error.empty())
            status = kExitUnreadable;
        else if (!search.found && status == kExitSuccess)
            status = kExitRefused;
        // Only after printing, which still needs the bytes; each message is wiped before the next
        // picture's turn.
        if (search.found)
            SecureWipe(search.found->message.bytes.data(), search.found->message.bytes.size());
    }
    return status;
}

} // namespace velmoran
