/*
 * Holds the help of the program and of its commands as constant text, and lays out the option
 * lists when a command's help is asked for. CommandHelp finds the command's entry, measures one
 * column for all its option lists with ColumnOf, and joins intro, options and exit status, with
 * OptionLines doing the indenting. The tables are separate from the grammars that the commands
 * parse with, so a change to an option has to be made in both places.
 */
#include "help_texts.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

namespace velmoran {
namespace {

// Printed just as it stands, final line break included. The columns in it are aligned by hand,
// unlike those of the command helps. The exit statuses are a promise to scripts and have to agree
// with what the commands return.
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
  analyse    estimate how visible hidden bits are to standard analysis

Secrets never come from the command line: the cues come from a state file saved by the
window (--state FILE), the common phrase may be typed (--ask-phrase). A picture, state or
message file named "-" is standard input; an OUTPUT named "-" is standard output, as PNG.

  -h, --help   show this help, or a command's with velmoran-cli COMMAND --help
  --version    show the version

Exit status: 0 done, 1 refused or failed (for find: some picture held no message),
2 wrong usage, 3 an input file cannot be read or is not what it should be.
)";

// The name is text for the reader, with its placeholder or short form included ("--state FILE",
// "-q, --quiet"); nothing parses it. Later lines of the text follow a bare "\n", and the indent is
// added when printing, so none belongs in the literals.
struct HelpOption {
    std::string_view name;
    std::string_view text; // lines after the first are indented to the column of the first
};

// Shared by all commands that work with cues and printed after their own options.
// "--partial-state" belongs here because the parser takes it wherever "--state" is taken. The
// array size has to match the entries: one too many does not compile, while one too few leaves an
// empty entry that prints as a line of blanks.
constexpr std::array<HelpOption, 3> kCueOptions{{
    {"--state FILE", "the cues of a state text saved by the window (\"Save state\"); without\n"
                     "it, the cues of a freshly started window. A state that lacks a line the\n"
                     "window saves, or holds a value it cannot apply as written, is refused\n"
                     "(exit status 3)"},
    {"--partial-state", "apply such a state all the same, as the window does when told to;\n"
                        "what it lacks is named on standard error"},
    {"--ask-phrase", "type the common phrase instead of the state's, without echo; when\n"
                     "standard input is not a terminal, its first line is the phrase"},
}};

constexpr std::array<HelpOption, 1> kPasswordOptions{{
    {"--hex", "print the hexadecimal view instead"},
}};

constexpr std::array<HelpOption, 1> kMethodOptions{{
    {"--method METHOD", "rijndael (the default), twofish or serpent"},
}};

// The entry for "--method" is copied from the encrypt list, so both commands describe it in the
// same words. That list therefore has to be defined above this one.
constexpr std::array<HelpOption, 2> kDecryptOptions{{
    kMethodOptions[0],
    {"--raw", "print the open text byte for byte also on a terminal"},
}};

// "--message-file FILE" has 19 characters, the most of any option in this help, and so sets the
// column of the whole hide help to 23.
constexpr std::array<HelpOption, 7> kHideOptions{{
    {"--random-x", "pseudo-random positions (the default), keyed by the cues when\n"
                   "--state or --ask-phrase is given, else by the setting\n"
                   "FallbackKeyPhrase in ~/.config/Velmoran/Velmoran.conf"},
    {"--naive", "row by row, no key"},
    {"--plus-minus-one", "where a lowest bit must change, move the value one up or\n"
                         "down at random instead of flipping the bit: harder for\n"
                         "standard analysis to notice, found by every reader as ever"},
    {"--encrypted", "the message is Base64 lines from encrypt; it is hidden as an\n"
                    "encrypted one"},
    {"--message-file FILE", "read the message from FILE instead of standard input"},
    {"--force", "replace OUTPUT if it exists"},
    {"-q, --quiet", "no report"},
}};

// The member names and the two encodings are those JsonLine writes in the find command. A name
// changed there has to be changed here as well.
constexpr std::array<HelpOption, 2> kFindOptions{{
    {"--json", "one JSON object per line and picture: file, found, method, kind,\n"
               "length, encoding (\"text\" or \"base64\") and message"},
    {"--raw", "print a plaintext message byte for byte also on a terminal"},
}};

constexpr std::array<HelpOption, 2> kClearOptions{{
    {"--random", "overwrite the hidden bits of a fifth of the pixels at random"},
    {"--force", "replace OUTPUT if it exists"},
}};

// The names and both verdicts repeat what DetectabilityJsonMembers writes, so the two have to
// change together.
constexpr std::array<HelpOption, 1> kAnalyseOptions{{
    {"--json", "one JSON object per line and picture: file, verdict (\"hard_to_tell\"\n"
               "or \"likely_noticed\"), description, reads_as_noise, estimates (red,\n"
               "green, blue and combined, each with weighted_stego, sample_pairs and\n"
               "rs), worst_band and chi_square_rows, all shares from 0 to 0.5 (0 to 1\n"
               "for chi_square_rows); error for a picture that could not be read"},
}};

// What happens when no colour is given belongs to no single option, so the intro of the command
// says it.
constexpr std::array<HelpOption, 5> kPlanesOptions{{
    {"--red", "the red plane counts"},
    {"--green", "the green plane counts"},
    {"--blue", "the blue plane counts"},
    {"--grey", "grey levels instead of colours"},
    {"--force", "replace OUTPUT if it exists"},
}};

// A list of one, so that the line for --help is measured and indented like the others. It closes
// the options of each command.
constexpr std::array<HelpOption, 1> kHelpOption{{
    {"-h, --help", "show this help"},
}};

// One command's help in parts. The intro and the exit status end without a line break, because
// CommandHelp adds the breaks and blank lines between the parts.
struct CommandHelpText {
    std::string_view command;
    std::string_view intro;
    // Only refers to one of the arrays above and does not own it, so that array needs static
    // storage.
    std::span<const HelpOption> options;
    // Adds kCueOptions to the help; true for the commands whose usage offers --state and
    // --ask-phrase.
    bool takes_cues;
    std::string_view exit_status;
};

// Looked up by exact name, so the order of the entries has no effect. The intros are raw literals:
// a backslash stands for itself, and the "\x1b" in the text for find is printed as those four
// characters. A closing parenthesis directly followed by a double quote would end such a literal
// early.
constexpr std::array<CommandHelpText, 8> kCommandHelps{{
    {"password", R"(Usage: velmoran-cli password [--state FILE [--partial-state]] [--ask-phrase] [--hex]
Print the password the window shows after loading the state.)",
     kPasswordOptions, true,
     "Exit status: 0 printed, 2 wrong usage, 3 the state cannot be read or is no state text."},
    {"encrypt", R"(Usage: velmoran-cli encrypt [--state FILE [--partial-state]] [--ask-phrase] [--method METHOD]
Encrypt UTF-8 text from standard input into Base64 lines of 80 characters on standard output.
Text that decrypt could not give back (a 0 byte, a control character other than tab and line
breaks, bytes that are not UTF-8) is refused: encode binary data as Base64 first.)",
     kMethodOptions, true,
     "Exit status: 0 encrypted, 1 the text is empty or refused, 2 wrong usage, 3 the state\n"
     "cannot be read or is no state text."},
    {"decrypt", R"(Usage: velmoran-cli decrypt [--state FILE [--partial-state]] [--ask-phrase] [--method METHOD] [--raw]
Decrypt Base64 lines from standard input (LF or CR LF); the open text goes to standard output,
on a terminal with C1 control characters escaped as find does (--raw: byte for byte). Other
cues or another method are refused: "Decrypted message does not seem to be valid.")",
     kDecryptOptions, true,
     "Exit status: 0 decrypted, 1 the text is empty, of the wrong size or not valid under these\n"
     "cues and method, 2 wrong usage, 3 the state cannot be read or is no state text."},
    {"hide", R"(Usage: velmoran-cli hide PICTURE OUTPUT [OPTION]...
Hide a message from standard input in PICTURE and write the result to OUTPUT, a new PNG or BMP
file by its name ("-": PNG on standard output); report on standard error how much of the
picture the message occupies and what standard analysis would estimate for the picture written
(see analyse). Refused before anything is written: an empty message, one too big for the
picture, a picture too small for any message, with --encrypted text that is not Base64 or not
whole 16-byte blocks, an existing OUTPUT.)",
     kHideOptions, true,
     "Exit status: 0 hidden, 1 refused or not written, 2 wrong usage, 3 the picture, the state or\n"
     "the message file cannot be read or is not what it should be."},
    {"find", R"(Usage: velmoran-cli find PICTURE... [--state FILE [--partial-state]] [--ask-phrase] [--json] [--raw]
Look for a hidden message in each picture, row by row first, then at the pseudo-random positions
(keyed as for hide). A plaintext message is printed as it is, any other as Base64 lines; with
several pictures each is headed by its name. On a terminal, control characters of a message
other than tab and line breaks are shown escaped ("\x1b"), so a picture cannot steer the
terminal. Pictures are searched on every core; the results keep the order of the names.)",
     kFindOptions, true,
     "Exit status: 0 every picture held a message, 1 some held none, 2 wrong usage, 3 some\n"
     "picture could not be read."},
    {"clear", R"(Usage: velmoran-cli clear PICTURE OUTPUT [--random] [--force]
Set every hidden bit of PICTURE to 0, or with --random overwrite the hidden bits of a fifth of
its pixels, chosen at random, with random values; write the result to OUTPUT (.png or .bmp, or
"-" for PNG on standard output).)",
     kClearOptions, false,
     "Exit status: 0 written, 1 OUTPUT exists or cannot be written, 2 wrong usage, 3 PICTURE\n"
     "cannot be read or is no picture."},
    {"planes", R"(Usage: velmoran-cli planes PICTURE OUTPUT [--red] [--green] [--blue] [--grey] [--force]
Write the hidden bit planes of PICTURE as a picture to OUTPUT (.png or .bmp, or "-" for PNG on
standard output). Without --red, --green or --blue all three planes count.)",
     kPlanesOptions, false,
     "Exit status: 0 written, 1 OUTPUT exists or cannot be written, 2 wrong usage, 3 PICTURE\n"
     "cannot be read or is no picture."},
    {"analyse", R"(Usage: velmoran-cli analyse PICTURE... [--json]
Estimate for each picture, from its pixels alone and without any key, the share of lowest bits
of red, green and blue that hiding a message has changed, as standard analysis of lowest-bit
replacement would: weighted stego (the main estimate), sample pairs and RS, per channel and for
the three together; the worst band of rows (a message laid row by row fills only some); and the
chi-square attack (the share of rows, from the top, whose values are split as evenly as a
message splits them; rough, it runs on where values are spread evenly by nature). The first line
says it in plain words, with the verdict "hard to tell from an untouched photo" or "likely
noticed by standard analysis". With several pictures each is headed by its name. Pictures that
were JPEG before, computer-made pictures and noise mislead the estimates.)",
     kAnalyseOptions, false,
     "Exit status: 0 every picture was analysed, 2 wrong usage, 3 some picture could not be read."},
}};

// Every description of a help starts in one column, two blanks after its longest option.
std::string OptionLines(std::span<const HelpOption> options, std::size_t column)
{
    std::string lines;
    for (const HelpOption& option : options) {
        std::string line = "  " + std::string(option.name);
        // Pads the name with blanks up to the column. resize would also cut a name longer than
        // that, so the column has to come from ColumnOf over the same options.
        line.resize(column, ' ');
        // With a column of 14, the text "a\nb" becomes "a", a line break, 14 blanks and "b". An
        // empty list of options yields an empty string.
        for (const char c : option.text)
            line += c == '\n' ? "\n" + std::string(column, ' ') : std::string(1, c);
        lines += line + '\n';
    }
    return lines;
}

std::size_t ColumnOf(std::span<const HelpOption> options, std::size_t column)
{
    // The 4 stands for two blanks before the name and two after it. The column passed in is a
    // lower bound, which lets calls be chained over several lists: for clear, "--random" gives 8 +
    // 4 = 12, and "-h, --help" then raises it to 14.
    for (const HelpOption& option : options)
        column = std::max(column, option.name.size() + 4);
    return column;
}

} // namespace

// A view of a constant with static storage, so it stays valid for the whole run.
std::string_view ProgramHelp() { return kProgramHelp; }

std::optional<std::string> CommandHelp(std::string_view command)
{
    for (const CommandHelpText& text : kCommandHelps) {
        if (text.command != command)
            continue;
        // Stays empty for a command without cues; an empty span changes neither the column nor the
        // text, so no further case is needed below.
        std::span<const HelpOption> cues;
        if (text.takes_cues)
            cues = kCueOptions;
        // The widest name of all three lists decides, so their descriptions line up. For password,
        // "--hex" gives 9, "--partial-state" raises that to 19, and "-h, --help", which needs 14,
        // leaves it there.
        const std::size_t column = ColumnOf(kHelpOption, ColumnOf(cues, ColumnOf(text.options, 0)));
        return std::string(text.intro) + "\n\n" + OptionLines(text.options, column) + OptionLines(cues, column) +
               OptionLines(kHelpOption, column) + "\n" + std::string(text.exit_status) + "\n";
    }
    // An unknown command is no error here; the caller decides what to say.
    return std::nullopt;
}

} // namespace velmoran
