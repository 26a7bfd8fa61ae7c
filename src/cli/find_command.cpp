// velmoran-cli find: the silent search of the window on each picture, every core at work, the
// results in the order of the names.

#include "cli_failure.h"
#include "commands.h"
#include "cue_key.h"
#include "json_text.h"
#include "parallel_search.h"

#include "base64.h"
#include "stego_messages.h"
#include "utf8_check.h"
#include "wipe_on_exit.h"

#include <ostream>

namespace velmoran {
namespace {

std::string_view Bytes(const FoundMessage& found)
{
    return {reinterpret_cast<const char*>(found.message.bytes.data()), found.message.bytes.size()};
}

std::string KindName(std::int32_t kind)
{
    if (kind == MessageKind::Plaintext)
        return "plaintext";
    if (kind == MessageKind::Encrypted)
        return "encrypted";
    return std::to_string(kind);
}

// A plaintext message as it is; anything else as the Encryption page shows an encrypted one.
std::string Shown(const FoundMessage& found)
{
    if (found.message.kind == MessageKind::Plaintext)
        return std::string(Bytes(found));
    return WrapLines(EncodeBase64(Bytes(found)), 80);
}

std::string JsonLine(const std::string& path, const PictureSearch& search)
{
    std::string line = "{\"file\":" + JsonString(path) + ",\"found\":" + (search.found ? "true" : "false");
    if (!search.error.empty())
        line += ",\"error\":" + JsonString(search.error);
    if (const std::optional<FoundMessage>& found = search.found) {
        const std::string_view bytes = Bytes(*found);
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

void PrintText(const std::string& path, const PictureSearch& search, bool with_name, CliIo& io)
{
    if (!search.error.empty())
        return;
    if (!search.found) {
        io.err << "velmoran-cli: " << AboutFile(path, std::string(kNoMessageFoundMessage)) << '\n';
        return;
    }
    std::string shown = Shown(*search.found);
    const WipeOnExit wipe(shown);
    if (with_name)
        io.out << "==> " << path << " <==\n" << shown << '\n';
    else
        io.out << shown;
}

SearchProgress ProgressOnTerminal(CliIo& io)
{
    if (!io.context.error_is_terminal)
        return {};
    return [&err = io.err](std::size_t done, std::size_t total) {
        err << "\rvelmoran-cli: find: " << done << " of " << total << " pictures" << (done == total ? "\n" : "")
            << std::flush;
    };
}

} // namespace

int FindCommand(std::span<const std::string> args, CliIo& io)
{
    const CommandLine line = ParseCommandLine(
        {"find", {"--json", kAskPhraseFlag}, {kStateOption}, 1, static_cast<std::size_t>(-1)}, args);
    StegoKeyBlock key{};
    const WipeOnExit wipe_key(key);
    if (NamesCues(line))
        CueKeyBlock(line, io, key);
    else
        HashPhraseToKey(io.context.fallback_key_phrase, key);

    const std::vector<std::string>& paths = line.Operands();
    std::vector<PictureSearch> searches = SearchPictures(paths, key, io.context.threads, ProgressOnTerminal(io));
    int status = kExitSuccess;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        PictureSearch& search = searches[i];
        if (!search.error.empty())
            io.err << "velmoran-cli: " << search.error << '\n';
        if (line.Has("--json"))
            io.out << JsonLine(paths[i], search);
        else
            PrintText(paths[i], search, paths.size() > 1, io);
        if (!search.error.empty())
            status = kExitUnreadable;
        else if (!search.found && status == kExitSuccess)
            status = kExitRefused;
        if (search.found)
            SecureWipe(search.found->message.bytes.data(), search.found->message.bytes.size());
    }
    return status;
}

} // namespace velmoran
