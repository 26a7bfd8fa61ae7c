// velmoran-cli password: the password of the cues, or its hexadecimal view.

#include "cli_failure.h"
#include "command_line.h"
#include "commands.h"
#include "cue_key.h"

#include "key_block.h"
#include "wipe_on_exit.h"

#include <ostream>

namespace velmoran {

int PasswordCommand(std::span<const std::string> args, CliIo& io)
{
    const CommandLine line = ParseCommandLine({"password", {"--hex", kAskPhraseFlag}, {kStateOption}, 0, 0}, args);
    std::array<std::uint8_t, kKeyBlockBytes> key{};
    const WipeOnExit wipe_key(key);
    CueKeyBlock(line, io, key);
    const SecretString shown = line.Has("--hex") ? HexView(key) : PasswordFromKey(key);
    io.out << shown << '\n';
    return kExitSuccess;
}

} // namespace velmoran
