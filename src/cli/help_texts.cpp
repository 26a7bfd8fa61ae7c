#include "help_texts.h"

#include <array>
#include <string>

namespace velmoran {
namespace {

constexpr std::string_view kProgramHelp = R"(Usage: velmoran-cli COMMAND [OPTION]... [ARGUMENT]...
The password, the text ciphers and the hidden messages of Velmoran, from a terminal.

Commands:
  password   the password of the cues in a saved state
  encrypt    encrypt standard input into Base64 lines, as the Encryption page does
  decrypt    decrypt such lines from standard input
  hide       hide a message in a picture, writing a new PNG or BMP file
  find       look for hidden messages in pictures
  clear      wipe the hidden bits of a picture
  planes     show the hidden bit planes of a picture as a picture

Secrets never come from the command line: the cues come from a state file saved by the
window (--state FILE), the common phrase may be typed (--ask-phrase).

Exit status: 0 done, 1 refused or failed (for find: some picture held no message),
2 wrong usage, 3 an input file cannot be read or is not what it should be.

  --help      show this help, or a command's with velmoran-cli COMMAND --help
  --version   show the version
)";

constexpr std::string_view kCuesHelp = R"(
  --state FILE   the cues of a state text saved by the window ("Save state"); without it, the
                 cues of a freshly started window. A state that lacks a line the window saves,
                 or holds a value it cannot apply as written, is refused (exit status 3)
  --partial-state
                 apply such a state all the same, as the window does when told to; what it
                 lacks is named on standard error
  --ask-phrase   type the common phrase instead of the state's, without echo; when standard
                 input is not a terminal, its first line is the phrase
)";

constexpr std::string_view kPasswordHelp = R"(Usage: velmoran-cli password [--state FILE] [--ask-phrase] [--hex]
Print the password the window shows after loading the state.

  --hex          print the hexadecimal view instead)";

constexpr std::string_view kEncryptHelp = R"(Usage: velmoran-cli encrypt [--state FILE] [--ask-phrase] [--method METHOD]
Encrypt standard input, byte for byte, into Base64 lines of 80 characters on standard output.

  --method METHOD   rijndael (the default), twofish or serpent)";

constexpr std::string_view kDecryptHelp = R"(Usage: velmoran-cli decrypt [--state FILE] [--ask-phrase] [--method METHOD]
Decrypt Base64 lines from standard input; the open text goes to standard output. Other cues or
another method are refused: "Decrypted message does not seem to be valid."

  --method METHOD   rijndael (the default), twofish or serpent)";

constexpr std::string_view kHideHelp = R"(Usage: velmoran-cli hide PICTURE OUTPUT [OPTION]...
Hide a message from standard input in PICTURE and write the result to OUTPUT, a new PNG or BMP
file by its name; print how much of the picture the message occupies.

  --random-x            pseudo-random positions (the default), keyed by the cues when
                        --state or --ask-phrase is given, else by the setting
                        FallbackKeyPhrase in ~/.config/Velmoran/Velmoran.conf
  --naive               row by row, no key
  --encrypted           the message is Base64 from encrypt; it is hidden as an encrypted one
  --message-file FILE   read the message from FILE instead of standard input
  --force               replace OUTPUT if it exists)";

constexpr std::string_view kFindHelp = R"(Usage: velmoran-cli find PICTURE... [--state FILE] [--ask-phrase] [--json]
Look for a hidden message in each picture, row by row first, then at the pseudo-random positions
(keyed as for hide). A plaintext message is printed as it is, any other as Base64 lines; with
several pictures each is headed by its name. Pictures are searched on every core; the results
keep the order of the names.

  --json   one JSON object per line and picture: file, found, method, kind, length, encoding
           ("text" or "base64") and message

Exit status: 0 every picture held a message, 1 some held none, 2 wrong usage, 3 some picture
could not be read.)";

constexpr std::string_view kClearHelp = R"(Usage: velmoran-cli clear PICTURE OUTPUT [--random] [--force]
Set every hidden bit of PICTURE to 0, or with --random overwrite the hidden bits of a fifth of
its pixels, chosen at random, with random values; write the result to OUTPUT (.png or .bmp).

  --force   replace OUTPUT if it exists)";

constexpr std::string_view kPlanesHelp = R"(Usage: velmoran-cli planes PICTURE OUTPUT [--red] [--green] [--blue] [--grey] [--force]
Write the hidden bit planes of PICTURE as a picture to OUTPUT (.png or .bmp). Without --red,
--green or --blue all three planes count.

  --grey    grey levels instead of colours
  --force   replace OUTPUT if it exists)";

struct CommandHelpText {
    std::string_view command;
    std::string_view help;
    bool takes_cues;
};

constexpr std::array<CommandHelpText, 7> kCommandHelps{{
    {"password", kPasswordHelp, true},
    {"encrypt", kEncryptHelp, true},
    {"decrypt", kDecryptHelp, true},
    {"hide", kHideHelp, true},
    {"find", kFindHelp, true},
    {"clear", kClearHelp, false},
    {"planes", kPlanesHelp, false},
}};

} // namespace

std::string_view ProgramHelp() { return kProgramHelp; }

std::optional<std::string> CommandHelp(std::string_view command)
{
    for (const CommandHelpText& text : kCommandHelps) {
        if (text.command == command)
            return std::string(text.help) + (text.takes_cues ? std::string(kCuesHelp) : std::string("\n"));
    }
    return std::nullopt;
}

} // namespace velmoran
