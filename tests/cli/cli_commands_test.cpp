// velmoran-cli's commands run in-process: exit statuses and the one line on standard error for
// each way a command can fail, the secrets kept off the command line, and the round trips of
// hiding and finding.

#include "../app/noise_picture.h"
#include "../app/photo_picture.h"
#include "cli_test_context.h"
#include "detectability_output.h"

#include "picture_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Base fixture for the command tests. gtest builds a new object for each test, so each starts in
// an empty folder of its own. The helpers write files there and return their full paths as bytes,
// ready to be passed to RunCliWith, and Entries() lets a test check that a command left nothing
// beside its result. Paths stay std::string throughout, because a QString could not carry a name
// that is not UTF-8.
class CliCommands : public ::testing::Test {
protected:
    // The destructor's body runs before this member is destroyed, so the folder is already gone
    // when QTemporaryDir comes to remove it.
    QTemporaryDir dir;

    // QTemporaryDir cannot remove names that are not UTF-8.
    ~CliCommands() override { std::filesystem::remove_all(dir.path().toStdString()); }

    // Names are bytes, UTF-8 or not.
    std::string Path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
    // Writes the bytes as they are and returns the path. The default mode 0600 matters for state
    // files: one that others can read makes the command print a warning, and that extra line would
    // break tests that compare standard error exactly or expect a single line there.
    std::string WriteFile(const std::string& name, const QByteArray& bytes, mode_t mode = 0600) const
    {
        const std::string path = Path(name);
        std::ofstream file(path, std::ios::binary);
        file.write(bytes.constData(), bytes.size());
        EXPECT_TRUE(file.good()) << path;
        file.close();
        // The mode is set after writing, so it does not depend on the umask, nor on the mode of a
        // file that was there before under the same name.
        chmod(path.c_str(), mode);
        return path;
    }
    // Saves a noise picture; the name's extension must be one SavePicture can write. The default
    // 80 x 60 pixels have 4800 x 3 = 14400 lowest colour bits, room for the short messages of
    // these tests.
    std::string Picture(const std::string& name, int width = 80, int height = 60, quint32 seed = 3) const
    {
        const std::string path = Path(name);
        velmoran::SavePicture(NoisePicture(width, height, seed), QString::fromStdString(path));
        return path;
    }
    // Reads the whole file without any conversion. A file that cannot be opened gives an empty
    // string and no failure, so compare the result with a text that is not empty.
    std::string ReadBytes(const std::string& path) const
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // The names in the folder, as bytes, temporary ones included.
    std::set<std::string> Entries() const
    {
        // A set, since a directory iterator promises no order. Comparing it with an exact list
        // also shows up a temporary file that a command left behind.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path().toStdString()))
            names.insert(entry.path().filename().native());
        // Each name was taken with native(), which on POSIX is the raw byte string, so a name such
        // as in\xe9.png compares unchanged.
        return names;
    }
    // A state as the window saves it.
    std::string State(const std::string& phrase = "cues", const std::string& name = "state.txt") const
    {
        // Two calls with the same phrase give the same text whatever the file name, which lets a
        // test compare the passwords of two differently named states. Calling it again with the
        // same name replaces the earlier file.
        return WriteFile(name, QByteArray::fromStdString(SavedState("_Deer=1\r\n", phrase)));
    }
};

// One row of the failure table: a command line, what it reads from standard input, and how it must
// fail. It is filled in by position, so a change in the order of the fields has to be made in the
// rows too.
struct FailureCase {
    const char* name;
    std::vector<std::string> args; // "@" in an argument stands for the temporary folder
    // Given as a std::string with an explicit length where it holds a 0 byte; a plain literal
    // would end at that byte and the case would test something else.
    std::string input;
    // In the table 2 goes with a wrong way of calling the command, 3 with a picture, state or
    // message file that cannot be read or used, and 1 with work that is refused or fails after
    // that, an output that cannot be written among it.
    int status;
    std::string message; // the line on standard error holds this
};

// gtest appends this to the test's name, so the names in the table must be unique and made of
// letters and digits.
std::string CaseName(const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; }

// Runs the failure table on the helpers of CliCommands. It takes WithParamInterface and not
// TestWithParam, because CliCommands is a ::testing::Test already and a second such base would
// make the fixture ambiguous.
class CliFailures : public CliCommands, public ::testing::WithParamInterface<FailureCase> {
protected:
    // Lays out the same files for each row, whether the row uses them or not. No file here may be
    // called out.png: the test takes its presence after the run as a sign that a failing command
    // wrote something.
    void SetUp() override
    {
        // 8 x 8 pixels have 192 lowest colour bits, which is 24 bytes, so the 100-byte message of
        // MessageTooBig cannot fit.
        Picture("small.png", 8, 8);
        // One pixel has three lowest bits, too few for even one byte of message.
        Picture("tiny.png", 1, 1);
        Picture("big.png");
        WriteFile("exists.png", "old");
        QDir(dir.path()).mkdir(QStringLiteral("folder.png"));
        // Refused for its extension, before its content could matter; the file called n below has
        // no extension and is refused for its content, with a different message.
        WriteFile("notes.xyz", "not a picture");
        // The one-letter name also occurs within the words of the expected message. The case thus
        // checks that the path is put in front of the message and the message's own text stays
        // whole.
        WriteFile("n", "not a picture either");
        // The length is given because the bytes contain zeros: 8 of signature, 4 of chunk length
        // and 4 of chunk type make 16. The file is recognised as PNG and ends where the 13 bytes
        // of the header chunk should follow.
        WriteFile("damaged.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16));
        WriteFile("not-a-state.txt", "FeelFine=1\r\n");
        // The byte 0xff occurs nowhere in valid UTF-8, so the state is refused as text although
        // its first line is the right one.
        WriteFile("not-utf8.txt", "[PasswordState]\r\nCommonPhrase=\xff\r\n");
        State();
        WriteFile("other-state.txt", QByteArray::fromStdString(SavedState("", "other cues")));
        const std::string saved = SavedState("_Deer=1\r\n", "cues");
        WriteFile("cut.txt", QByteArray::fromStdString(saved.substr(0, 20)));
        // The starting values are passed in by hand and no phrase is given, which leaves
        // CommonPhrase as the one line missing.
        WriteFile("no-phrase.txt", QByteArray::fromStdString(SavedState("_Deer=1\r\n" + kStartingValues)));
        // The line to remove is built with the same derivation that the saved state is expected to
        // use. If the two ever part, Without() reports the line as not found and the case does not
        // quietly test a complete state.
        WriteFile("no-code.txt", QByteArray::fromStdString(Without(saved, "Hail=" + std::string(velmoran::DeriveCodeLetters("Hail", 12).View()) + "\r\n")));
        WriteFile("no-sections.txt", QByteArray::fromStdString(Without(Without(saved, "[Misc]\r\n"), "[PasswordCodes]\r\n")));
        WriteFile("line-without-equals.txt", QByteArray::fromStdString(SavedState("_Deer=1\r\nRain\r\n", "cues")));
        // The number does not fit into a 64-bit integer, so the case covers a value that overflows
        // while it is parsed as well as one outside the range. The other lines are present, to
        // keep the report down to this one fault.
        WriteFile("hot.txt", QByteArray::fromStdString(SavedState("_Temperature=99999999999999999999999\r\n_HowMany=0\r\nCommonPhrase=x\r\n")));
        // One above the highest count allowed, 10000, so the case sits right at the limit.
        WriteFile("many.txt", QByteArray::fromStdString(SavedState("_Temperature=21\r\n_HowMany=10001\r\nCommonPhrase=x\r\n")));
        WriteFile("late.txt", QByteArray::fromStdString(SavedState("_UseCalendar=1\r\nCalendar=2958466\r\n", "x")));
        // The link's target does not exist. A check that follows links would find nothing there;
        // the table expects the link itself to count as an existing output. A failure here is
        // fatal, and gtest then skips the test's body.
        ASSERT_EQ(symlink("nowhere.png", Path("dangling.png").c_str()), 0);
        // 0xe9 opens a three-byte UTF-8 sequence, and a dot cannot continue it, so the name is not
        // valid UTF-8. WriteFile opens it by its bytes; the expected message shows the byte as
        // \xE9.
        WriteFile("exists\xe9.png", "old");
    }
    // Cuts the first occurrence of the line, which must include its line end or a blank line would
    // stay behind. A missing line is reported by the EXPECT, since ASSERT cannot be used in a
    // function that returns a value; erase() then throws std::out_of_range, so the test fails and
    // does not go on with an uncut text.
    static std::string Without(std::string text, const std::string& line)
    {
        const std::size_t at = text.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        return text.erase(at, line.size());
    }
    // Puts the folder's path in place of "@", as the folder is not yet known when the table is
    // written. Just the first "@" of an argument is replaced; an argument of "@" alone becomes the
    // folder itself, which the IsAFolder cases use.
    std::vector<std::string> Args() const
    {
        std::vector<std::string> args = GetParam().args;
        for (std::string& arg : args)
            if (const auto at = arg.find('@'); at != std::string::npos)
                arg.replace(at, 1, dir.path().toStdString());
        return args;
    }
};

// Checks a row from all sides: the status, the text of the message, its form as one line with the
// program's name in front, nothing on standard output and no output file left behind.
TEST_P(CliFailures, ExitStatusAndOneLineOnStandardError)
{
    const FailureCase& c = GetParam();
    const CliRun run = RunCliWith(Args(), c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // The first line break must also be the last byte. An empty text would pass this check, as
    // both sides are then npos; the checks on the message and on the prefix catch that.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_TRUE(run.err.starts_with("velmoran-cli: ")) << run.err;
    EXPECT_EQ(run.out, "");
    // The rows that need an output name that is still free use out.png, so its absence shows that
    // the command failed before it put a file there.
    EXPECT_FALSE(QFile::exists(dir.filePath("out.png")));
}

// Longer than one block: a wrong key lets a text of one block through about once in 350 tries.
const std::string kEncryptedByOtherCues = [] {
    // Runs during static initialisation, before main, with the cues a command has when no state is
    // given. 64 bytes are four blocks of 16. Decrypting must then fail under another phrase or
    // another cipher; StateWithoutACode uses the text just as input, for there the state is
    // refused.
    return RunCliWith({"encrypt"}, std::string(64, 's')).out;
}();

// Each row becomes a test of its own, named like Table/CliFailures.../NoSuchPicture. Positions in
// messages count from 1: in "caf\xe9" the bad byte is byte 4. Several inputs sit just beside a
// limit: 16777216 bytes is one more than fits, twenty Base64 letters decode to 15 bytes, one short
// of a block, and "QUJD" decodes to 3. A new row may use the files that SetUp writes and should
// write to out.png, unless the output name is itself what is tested.
INSTANTIATE_TEST_SUITE_P(
    Table, CliFailures,
    ::testing::Values(
        FailureCase{"NoSuchPicture", {"find", "@/missing.png"}, "", 3, "missing.png: No such file or directory"},
        FailureCase{"NoSuchPictureToHide", {"hide", "@/missing.png", "@/out.png"}, "m", 3, "No such file"},
        FailureCase{"NoSuchStateFile", {"password", "--state", "@/missing.txt"}, "", 3, "missing.txt: No such file or directory"},
        FailureCase{"NoSuchMessageFile", {"hide", "@/big.png", "@/out.png", "--message-file", "@/none"}, "", 3, "none: No such file"},
        FailureCase{"UnknownPictureExtension", {"clear", "@/notes.xyz", "@/out.png"}, "", 3, "Unknown picture extension"},
        FailureCase{"UnknownOutputExtension", {"hide", "@/big.png", "@/out.jpg"}, "m", 2, "out.jpg: the output must be named .png or .bmp"},
        FailureCase{"DamagedPicture", {"find", "@/damaged.png"}, "", 3, "damaged.png: Damaged PNG file"},
        FailureCase{"MessageTooBig", {"hide", "@/small.png", "@/out.png", "--naive"}, std::string(100, 'm'), 1, "small.png: Message is too big to fit into an image."},
        FailureCase{"EmptyMessage", {"hide", "@/big.png", "@/out.png"}, "", 1, "Message is empty. There is nothing to insert into an image."},
        FailureCase{"WrongCuesToDecrypt", {"decrypt", "--state", "@/other-state.txt"}, kEncryptedByOtherCues, 1, "Decrypted message does not seem to be valid."},
        FailureCase{"WrongMethodToDecrypt", {"decrypt", "--method", "twofish"}, kEncryptedByOtherCues, 1, "Decrypted message does not seem to be valid."},
        FailureCase{"CutEncryptedText", {"decrypt"}, "AAAAAAAAAAAAAAAAAAAA", 1, "Wrong size of encrypted message."},
        FailureCase{"EmptyPlaintext", {"encrypt"}, "", 1, "Input plaintext is empty."},
        FailureCase{"ExistingOutputWithoutForce", {"clear", "@/big.png", "@/exists.png"}, "", 1, "exists.png: exists already; --force replaces it"},
        // No picture holds it: the message is named, not the picture.
        FailureCase{"MessageLongerThanAnyPictureHolds", {"hide", "@/big.png", "@/out.png"}, std::string(16777216, 'm'), 1,
                    "velmoran-cli: standard input: the message is longer than any picture can hold (16777215 bytes at most)"},
        FailureCase{"FolderAsOutput", {"clear", "@/big.png", "@/folder.png"}, "", 1, "folder.png: cannot be saved: "},
        FailureCase{"FolderAsOutputWithForce", {"hide", "@/big.png", "@/folder.png", "--force"}, "m", 1, "folder.png: cannot be saved: "},
        FailureCase{"DanglingLinkAsOutputWithoutForce", {"clear", "@/big.png", "@/dangling.png"}, "", 1, "dangling.png: exists already; --force replaces it"},
        FailureCase{"ExistingOutputNotUtf8", {"hide", "@/big.png", "@/exists\xe9.png"}, "m", 1, "/exists\\xE9.png: exists already; --force replaces it"},
        FailureCase{"NoSuchPictureNotUtf8", {"find", "@/missing\xe9.png"}, "", 3, "/missing\\xE9.png: No such file or directory"},
        FailureCase{"NoSuchStateFileNotUtf8", {"password", "--state", "@/missing\xe9.txt"}, "", 3, "/missing\\xE9.txt: No such file or directory"},
        FailureCase{"StateWithoutItsHeader", {"password", "--state", "@/not-a-state.txt"}, "", 3, "not-a-state.txt: This is not a state text: it has no \"[PasswordState]\" line."},
        FailureCase{"StateNotUtf8", {"password", "--state", "@/not-utf8.txt"}, "", 3, "This is not a state text: it is not valid UTF-8 text."},
        FailureCase{"StateIsAFolder", {"password", "--state", "@"}, "", 3, ": not a regular file"},
        FailureCase{"PictureIsAFolder", {"clear", "@", "@/out.png"}, "", 3, ": not a regular file"},
        FailureCase{"MessageFileIsAFolder", {"hide", "@/big.png", "@/out.png", "--message-file", "@"}, "", 3, ": not a regular file"},
        FailureCase{"OutputInAMissingFolder", {"clear", "@/big.png", "@/none/out.png"}, "", 1, "none/out.png: cannot be saved: No such file or directory"},
        FailureCase{"OutputNameInsideTheMessage", {"clear", "@/big.png", "@/out"}, "", 2, "/out: the output must be named .png or .bmp"},
        FailureCase{"PictureNameInsideTheMessage", {"clear", "@/n", "@/out.png"}, "", 3, "/n: Unknown picture format"},
        FailureCase{"EncryptZeroByte", {"encrypt"}, std::string("x\0secret tail", 13), 1, "standard input: byte 2 is a 0 byte, which decrypt cannot give back; encrypt takes UTF-8 text only (encode binary data as Base64 first"},
        FailureCase{"EncryptNotUtf8", {"encrypt"}, "caf\xe9", 1, "standard input: byte 4 is not UTF-8 (0xe9)"},
        FailureCase{"EncryptControlByte", {"encrypt"}, "page\fbreak", 1, "standard input: byte 5 is the control byte 0x0c"},
        FailureCase{"AnalyseNoSuchPicture", {"analyse", "@/missing.png"}, "", 3, "missing.png: No such file or directory"},
        FailureCase{"AnalyseNotAPicture", {"analyse", "@/notes.xyz"}, "", 3, "notes.xyz: Unknown picture extension"},
        FailureCase{"AnalyseDamagedPicture", {"analyse", "@/damaged.png"}, "", 3, "damaged.png: "},
        FailureCase{"AnalyseNothing", {"analyse"}, "", 2, "analyse: missing operand"},
        FailureCase{"AnalyseUnknownOption", {"analyse", "@/big.png", "--raw"}, "", 2, "analyse: unknown option --raw"},
        FailureCase{"AnalyseTwoFromStandardInput", {"analyse", "-", "-"}, "", 2, "another PICTURE -"},
        FailureCase{"HideIntoOnePixel", {"hide", "@/tiny.png", "@/out.png"}, "m", 1, "tiny.png: the picture is too small to hold any message (1 x 1 pixels)"},
        FailureCase{"HideEncryptedNotBase64", {"hide", "@/big.png", "@/out.png", "--encrypted"}, "hello, world", 1, "standard input: byte 6 is not Base64"},
        FailureCase{"HideEncryptedNotWholeBlocks", {"hide", "@/big.png", "@/out.png", "--encrypted"}, "QUJD", 1, "standard input: Wrong size of encrypted message. It decodes to 3 bytes, not whole blocks of 16"},
        FailureCase{"StateAndTextFromStandardInput", {"encrypt", "--state", "-"}, "text", 2, "encrypt: --state - and the text cannot both come from standard input"},
        FailureCase{"PictureAndMessageFromStandardInput", {"hide", "-", "@/out.png"}, "m", 2, "hide: PICTURE - and the message cannot both come from standard input"},
        FailureCase{"StateAndAskedPhraseFromStandardInput", {"password", "--state", "-", "--ask-phrase"}, "[PasswordState]\r\n", 2, "--state - and --ask-phrase cannot both"},
        FailureCase{"NotAPictureFromStandardInput", {"find", "-"}, "not a picture", 3, "standard input: Unknown picture format"},
        FailureCase{"StateCutAfter20Bytes", {"password", "--state", "@/cut.txt"}, "", 3,
                    "cut.txt: incomplete or faulty state: missing lines: _Temperature, _HowMany, CommonPhrase, [Misc], "
                    "ProgramCaption, [PasswordCodes]; no code for 110 cues: FeelFine, Terrific, Sleepy, Tired, Jogging "
                    "and 105 more; line 2 \"_De\": no \"=\", so it is neither a cue nor a code; the last line has no "
                    "line end, so the text may have been cut short (--partial-state applies it)"},
        FailureCase{"StateWithoutPhrase", {"encrypt", "--state", "@/no-phrase.txt"}, "text", 3, "no-phrase.txt: incomplete or faulty state: missing lines: CommonPhrase (--partial-state"},
        FailureCase{"StateWithoutACode", {"decrypt", "--state", "@/no-code.txt"}, kEncryptedByOtherCues, 3, "no-code.txt: incomplete or faulty state: no code for Hail ("},
        FailureCase{"StateWithoutSections", {"find", "@/big.png", "--state", "@/no-sections.txt"}, "", 3, "missing lines: [Misc], [PasswordCodes] ("},
        FailureCase{"StateLineWithoutEquals", {"hide", "@/big.png", "@/out.png", "--state", "@/line-without-equals.txt"}, "m", 3, "line 3 \"Rain\": no \"=\""},
        FailureCase{"StateTemperatureOutOfRange", {"password", "--state", "@/hot.txt"}, "", 3, "hot.txt: incomplete or faulty state: line 2 \"_Temperature=99999999999999999999999\": not a whole number from -150 to 200"},
        FailureCase{"StateCountOutOfRange", {"password", "--state", "@/many.txt"}, "", 3, "line 3 \"_HowMany=10001\": not a whole number from 0 to 10000"},
        FailureCase{"StateCalendarOutOfRange", {"password", "--state", "@/late.txt"}, "", 3, "line 3 \"Calendar=2958466\": Invalid Date: 2958466."},
        FailureCase{"PartialStateWithoutState", {"password", "--partial-state"}, "", 2, "password: --partial-state goes with --state"},
        FailureCase{"PartialStateWhereNoCuesCount", {"clear", "@/big.png", "@/out.png", "--partial-state"}, "", 2, "clear: unknown option --partial-state"},
        FailureCase{"UnknownCommand", {"show"}, "", 2, "unknown command show"},
        FailureCase{"NoCommand", {}, "", 2, "no command given"},
        FailureCase{"UnknownOption", {"password", "--phrase", "secret"}, "", 2, "password: unknown option --phrase"},
        FailureCase{"MissingOperand", {"hide", "@/big.png"}, "", 2, "hide: missing operand"},
        FailureCase{"ExtraOperand", {"password", "extra"}, "", 2, "password: too many operands"},
        FailureCase{"FlagGivenAValue", {"find", "@/big.png", "--json=yes"}, "", 2, "find: --json takes no value"},
        FailureCase{"ModifierFlagGivenAValue", {"password", "--state", "@/state.txt", "--partial-state=1"}, "", 2,
                    "password: --partial-state takes no value"},
        FailureCase{"OptionWithoutValue", {"find", "@/big.png", "--state"}, "", 2, "--state needs a value"},
        FailureCase{"OptionWithEmptyValue", {"password", "--state="}, "", 2, "password: --state needs a value"},
        FailureCase{"OptionWithEmptyValueApart", {"hide", "@/big.png", "@/out.png", "--message-file", ""}, "m", 2, "hide: --message-file needs a value"},
        // Naive takes no key: the cues would be read by nobody, and the phrase line hidden as the message.
        FailureCase{"NaiveWithState", {"hide", "@/big.png", "@/out.png", "--naive", "--state", "@/state.txt"}, "m", 2,
                    "hide: --naive takes no key; --state and --ask-phrase go with --random-x"},
        FailureCase{"NaiveWithAskedPhrase", {"hide", "@/big.png", "@/out.png", "--naive", "--ask-phrase"}, "phrase\nmessage", 2,
                    "hide: --naive takes no key; --state and --ask-phrase go with --random-x"},
        FailureCase{"BothMethods", {"hide", "@/big.png", "@/out.png", "--naive", "--random-x"}, "m", 2, "exclude each other"},
        FailureCase{"UnknownCipher", {"encrypt", "--method", "des"}, "text", 2, "--method must be rijndael, twofish or serpent"},
        FailureCase{"AskedPhraseMissing", {"password", "--ask-phrase"}, "", 2, "--ask-phrase: no phrase was given"},
        // A terminal in another encoding than UTF-8, or a cursor key, gives bytes the window's field never holds.
        FailureCase{"AskedPhraseNotUtf8", {"password", "--ask-phrase"}, "caf\xe9\n", 1,
                    "standard input: the common phrase would not give the window's password: its byte 4 is not UTF-8;"},
        FailureCase{"AskedPhraseWithCursorKey", {"find", "@/big.png", "--ask-phrase"}, "pine\x1b[Dx\n", 1,
                    "standard input: the common phrase would not give the window's password: its byte 5 is a control byte;"},
        FailureCase{"AskedPhraseWithZeroByte", {"encrypt", "--ask-phrase"}, std::string("pine\0cone\ntext", 14), 1,
                    "its byte 5 is a 0 byte;"}),
    CaseName);

// The first run must fail and leave the file alone, the second, the same but for --force, must
// replace it. Finding the message afterwards shows that a complete picture took the place of the
// old bytes.
TEST_F(CliCommands, ExistingOutputIsReplacedOnlyWithForce)
{
    const std::string picture = Picture("in.png");
    const std::string output = WriteFile("out.bmp", "old bytes");
    EXPECT_EQ(RunCliWith({"hide", picture, output}, "message").status, 1);
    // "old bytes" is 9 bytes long; a file emptied or partly written by the refused run would have
    // another size.
    EXPECT_EQ(QFile(QString::fromStdString(output)).size(), 9);
    EXPECT_EQ(RunCliWith({"hide", picture, output, "--force"}, "message").status, 0);
    EXPECT_EQ(RunCliWith({"find", output}).out, "message");
}

// Standard input that puts a file under a name the moment the command starts reading it, as
// another program might while the command works.
class InputThatCreatesAFile : public std::stringbuf {
public:
    // The base class holds the text to be read; the path is kept for the moment the file is to
    // appear.
    InputThatCreatesAFile(const std::string& input, std::string path) : std::stringbuf(input), path_(std::move(path)) {}

protected:
    // A stream buffer calls this when it has no characters left to hand out, and a stringbuf is
    // filled from the start, so the call comes when the reader runs into the end of the text. That
    // is still before the command knows its whole message and can write the output. The base class
    // then gives the real answer, the end of input.
    int_type underflow() override
    {
        // Reading at the end of input can call underflow() again. Without the flag a later call
        // would write "precious" anew and could hide that the command had replaced the file.
        if (!created_)
            std::ofstream(path_) << "precious";
        created_ = true;
        return std::stringbuf::underflow();
    }

private:
    std::string path_;
    bool created_ = false;
};

// The output name is free when the command starts and taken when it comes to write, so a check
// made just at the start would let it replace the other program's file. RunCli is called directly
// because the test needs a stream buffer of its own as standard input.
TEST_F(CliCommands, AFileThatAppearsDuringTheWorkIsNotReplaced)
{
    const std::string output = Path("out.png");
    InputThatCreatesAFile input("message", output);
    std::istream in(&input);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(velmoran::RunCli({"hide", Picture("in.png"), output}, in, out, err, TestCliContext()), 1);
    EXPECT_EQ(err.str(), "velmoran-cli: " + output + ": exists already; --force replaces it\n");
    EXPECT_EQ(ReadBytes(output), "precious");
    // The refusal comes late, when a temporary file may exist already; the exact list shows that
    // none is left.
    EXPECT_EQ(Entries(), (std::set<std::string>{"in.png", "out.png"}));
}

// File names are bytes: a name that is not UTF-8 is read and written as given, and shown with
// the bytes it has.
TEST_F(CliCommands, NamesThatAreNotUtf8AreUsedAsGiven)
{
    // SavePicture takes a QString, which cannot hold the byte 0xe9, so the picture is saved under
    // a plain name and then renamed by bytes.
    std::filesystem::rename(Picture("in.png"), Path("in\xe9.png"));
    ASSERT_EQ(RunCliWith({"hide", Path("in\xe9.png"), Path("out\xe9.png"), "--naive"}, "bytes").status, 0);
    EXPECT_EQ(RunCliWith({"find", Path("out\xe9.png")}).out, "bytes");
    ASSERT_EQ(RunCliWith({"clear", Path("out\xe9.png"), Path("clear\xe9.bmp")}).status, 0);
    // The exact set catches a name that was converted on the way, for example one with a
    // replacement character in place of the byte, as well as a leftover temporary file.
    EXPECT_EQ(Entries(), (std::set<std::string>{"in\xe9.png", "out\xe9.png", "clear\xe9.bmp"}));

    // Both states hold the same text under different names, so equal passwords show that the right
    // file was read.
    const std::string state = State("cues", "state\xe9.txt");
    EXPECT_EQ(RunCliWith({"password", "--state", state}).out, RunCliWith({"password", "--state", State("cues")}).out);
    chmod(state.c_str(), 0644);
    // The warning shows the byte as the four characters \xE9, while the file itself was opened by
    // its real name.
    EXPECT_EQ(RunCliWith({"password", "--state", state}).err,
              "velmoran-cli: warning: " + Path("state\\xE9.txt") +
                  " can be read by other users, and it holds the common phrase (chmod 600 it)\n");
}

// The temporary file takes nothing from the length of the name.
TEST_F(CliCommands, TheLongestNameTheSystemTakesCanBeWritten)
{
    // 251 letters and ".png" make 255 bytes, the longest name that Linux file systems commonly
    // take. A temporary name made by adding to the output's name would be too long.
    const std::string longest = std::string(251, 'n') + ".png";
    ASSERT_EQ(RunCliWith({"clear", Picture("in.png"), Path(longest)}).status, 0);
    // Input and output are the same file here, so the picture has to be read completely before it
    // is replaced.
    ASSERT_EQ(RunCliWith({"hide", Path(longest), Path(longest), "--force"}, "long").status, 0);
    EXPECT_EQ(RunCliWith({"find", Path(longest)}).out, "long");
    EXPECT_EQ(Entries(), (std::set<std::string>{"in.png", longest}));
}

// The picture is the result of hide; the report is for the person, and -q leaves it out.
TEST_F(CliCommands, HideReportsOnStandardErrorUnlessQuiet)
{
    const std::string picture = Picture("in.png");
    const CliRun reported =
        RunCliWith({"hide", picture, Path("a.png"), "--naive"}, "m", TestCliContext({.decimal_separator = ','}));
    EXPECT_EQ(reported.status, 0);
    EXPECT_EQ(reported.out, "");
    // Then what standard analysis would estimate for the picture written, with the user's separator.
    EXPECT_EQ(reported.err, "Message has been succesfully inserted.\nMessage occupies 0,44% of an image.\n" +
                                DescribedPicture(velmoran::LoadPicture(QString::fromStdString(Path("a.png"))), ',') +
                                "\n");
    for (const char* quiet : {"-q", "--quiet"}) {
        // The option is part of the file name, so the second round does not meet the output of the
        // first and get refused.
        const CliRun silent = RunCliWith({"hide", picture, Path(std::string("b") + quiet + ".png"), quiet}, "m");
        EXPECT_EQ(silent.status, 0) << quiet;
        EXPECT_EQ(silent.out + silent.err, "") << quiet;
    }
}

// --plus-minus-one lays the lowest bits hide lays without it, every changed value moved one up or
// down, and find reads the message as ever.
TEST_F(CliCommands, HidePlusMinusOneLaysTheSameLowestBits)
{
    // Hides the same message twice per method, once by flipping bits and once by steps of one, and
    // compares both results with the untouched picture value by value.
    const std::string picture = Picture("in.png", 80, 60);
    const QImage cover = velmoran::LoadPicture(QString::fromStdString(picture));
    // 300 bytes are 2400 bits, about a sixth of the 14400 lowest bits, enough changed values for
    // the count at the end to mean something.
    const std::string message(300, 'p');
    for (const char* method : {"--naive", "--random-x"}) {
        SCOPED_TRACE(method);
        const std::string flipped = Path(std::string("flipped") + method + ".png");
        const std::string stepped = Path(std::string("stepped") + method + ".png");
        ASSERT_EQ(RunCliWith({"hide", picture, flipped, method}, message).status, 0);
        const CliRun run = RunCliWith({"hide", picture, stepped, method, "--plus-minus-one"}, message);
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(run.err.rfind("Message has been succesfully inserted.\nMessage occupies ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("\nStandard analysis "), std::string::npos) << run.err;
        EXPECT_EQ(RunCliWith({"find", stepped}).out, message);

        const QImage flips = velmoran::LoadPicture(QString::fromStdString(flipped));
        const QImage steps = velmoran::LoadPicture(QString::fromStdString(stepped));
        // Flipping the lowest bit turns 6 into 7 and 7 into 6, so an even value can just go up and
        // an odd one just down. Any change in the other direction can come from a step of one
        // alone; with plain flips this count would stay 0.
        int against_flip = 0; // an even value gone down or an odd one gone up
        for (int y = 0; y < cover.height(); ++y)
            for (int x = 0; x < cover.width(); ++x) {
                // The mask keeps the lowest bit of red, green and blue. The comparison covers the
                // values that carry no message too, so neither way may disturb them differently.
                ASSERT_EQ(steps.pixel(x, y) & 0x010101u, flips.pixel(x, y) & 0x010101u) << x << ", " << y;
                for (const int shift : {16, 8, 0}) {
                    const int was = static_cast<int>((cover.pixel(x, y) >> shift) & 0xFF);
                    const int now = static_cast<int>((steps.pixel(x, y) >> shift) & 0xFF);
                    // Also rules out a wrap at the ends of the range: 255 turned into 0 would have
                    // the right lowest bit but differ by 255.
                    ASSERT_LE(std::abs(now - was), 1) << x << ", " << y;
                    // Counts 6 to 5 and 7 to 8, but not 6 to 7 or 7 to 6. A value of 0 can just go
                    // up and one of 255 just down, the same as a flip, so the ends of the range
                    // never count.
                    against_flip += now != was && (now > was) == (was % 2 == 1);
                }
            }
        // With the direction left to chance the count would be near 675, so 300 leaves wide room
        // while still telling steps from flips.
        EXPECT_GT(against_flip, 300); // about half of some 1350 changed values
    }
}

// analyse: for each picture the line in plain words and every estimate, under its name when there
// are several; a photo is hard to tell, random bytes laid row by row over a third of it are
// noticed.
TEST_F(CliCommands, AnalyseTellsTheEstimatesOfEachPicture)
{
    // Both pictures come from fixed seeds, so the verdicts checked below do not change from run to
    // run.
    const std::string photo = Path("photo.png");
    velmoran::SavePicture(PhotoPicture(480, 360, 31), QString::fromStdString(photo));
    // 20000 bytes are 160000 bits, against 480 x 360 x 3 = 518400 lowest bits in the photo: a
    // little under a third. The bytes may include 0, which the std::string carries along.
    std::string message(20000, '\0');
    std::mt19937 random(31);
    for (char& byte : message)
        byte = static_cast<char>(random());
    const std::string noticed = Path("noticed.png");
    ASSERT_EQ(RunCliWith({"hide", photo, noticed, "--naive", "-q"}, message).status, 0);

    const CliRun run = RunCliWith({"analyse", photo, noticed}, "", TestCliContext({.decimal_separator = ','}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Builds the expected text with the library's own estimate of the file as read back. The
    // comparison therefore pins the headings, the order and the decimal separator, and leaves the
    // figures themselves to other checks; the verdicts are pinned by the two searches that follow
    // it.
    const auto table = [](const std::string& path, char decimal_separator) {
        velmoran::WorkProgress unwatched;
        return velmoran::DetectabilityTable(
            *velmoran::EstimatePictureDetectability(velmoran::LoadPicture(QString::fromStdString(path)), unwatched),
            decimal_separator);
    };
    EXPECT_EQ(run.out,
              "==> " + photo + " <==\n" + table(photo, ',') + "==> " + noticed + " <==\n" + table(noticed, ','));
    EXPECT_NE(run.out.find(": hard to tell from an untouched photo\n  changed lowest bits"), std::string::npos);
    EXPECT_NE(run.out.find(": likely noticed by standard analysis\n  changed lowest bits"), std::string::npos);

    EXPECT_EQ(RunCliWith({"analyse", photo}).out, table(photo, '.')); // one picture goes without its name
}

// analyse --json: one object per line and picture, an unreadable one with its error, numbers in
// JSON's form whatever the user's decimal separator.
TEST_F(CliCommands, AnalyseJsonGivesOneLinePerPicture)
{
    // One picture that can be read and one that is missing, to show that an error neither stops
    // the output nor drops a line from it.
    const std::string photo = Path("photo.png");
    velmoran::SavePicture(PhotoPicture(300, 200, 32), QString::fromStdString(photo));
    const CliRun run =
        RunCliWith({"analyse", photo, Path("missing.png"), "--json"}, "", TestCliContext({.decimal_separator = ','}));
    // The missing file decides the status although the photo was analysed.
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "velmoran-cli: " + Path("missing.png") + ": No such file or directory\n");
    velmoran::WorkProgress unwatched;
    const velmoran::DetectabilityEstimate estimate =
        *velmoran::EstimatePictureDetectability(velmoran::LoadPicture(QString::fromStdString(photo)), unwatched);
    // The members are made without being told a separator, while the command runs with a decimal
    // comma. If the comma got into the JSON, the texts would differ.
    EXPECT_EQ(run.out, "{\"file\":\"" + photo + "\"," + velmoran::DetectabilityJsonMembers(estimate) + "}\n" +
                           "{\"file\":\"" + Path("missing.png") + "\",\"error\":\"" + Path("missing.png") +
                           ": No such file or directory\"}\n");
    EXPECT_NE(run.out.find("{\"file\":\"" + photo + "\",\"verdict\":\"hard_to_tell\",\"description\":\"Standard "),
              std::string::npos);
}

// A link stays a link: with --force the file it points to is written, also one not there yet.
TEST_F(CliCommands, ALinkAsOutputWritesItsTarget)
{
    // The target is relative and is resolved from the link's own folder, so target.png must appear
    // beside the link. It does not exist yet, which is the harder case: there is no file whose
    // path could simply be looked up.
    ASSERT_EQ(symlink("target.png", Path("link.png").c_str()), 0);
    ASSERT_EQ(RunCliWith({"hide", Picture("in.png"), Path("link.png"), "--force"}, "linked").status, 0);
    // Renaming a finished temporary file onto the link's own name would put a regular file in its
    // place; this check would catch it.
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.png")));
    EXPECT_EQ(RunCliWith({"find", Path("target.png")}).out, "linked");
    EXPECT_EQ(Entries(), (std::set<std::string>{"in.png", "link.png", "target.png"}));
}

TEST_F(CliCommands, StateReadableByOthersIsUsedWithAWarning)
{
    // 0644 lets the group and others read the file. The warning must not change the result: the
    // same file closed to 0600 gives the same password without a word.
    const std::string path = WriteFile("open.txt", QByteArray::fromStdString(SavedState("", "cues")), 0644);
    const CliRun open = RunCliWith({"password", "--state", path});
    EXPECT_EQ(open.status, 0);
    EXPECT_EQ(open.err, "velmoran-cli: warning: " + path +
                            " can be read by other users, and it holds the common phrase (chmod 600 it)\n");
    chmod(path.c_str(), 0600);
    const CliRun closed = RunCliWith({"password", "--state", path});
    EXPECT_EQ(closed.err, "");
    EXPECT_EQ(closed.out, open.out);
}

// --partial-state applies what the state holds as the window does when told to: the rest stays
// as a fresh window has it and codes are derived. What it lacks is still named.
TEST_F(CliCommands, PartialStateIsAppliedOnlyWhenAskedForAndWithAWarning)
{
    // Holds the same cue and phrase as State(), but neither the other lines nor any codes. This is
    // what makes the comparison of the two passwords below possible.
    const std::string partial = WriteFile("partial.txt", "[PasswordState]\r\n_Deer=1\r\nCommonPhrase=cues\r\n");
    const CliRun refused = RunCliWith({"password", "--state", partial});
    // Without the option the lacking lines are an error, and no password may appear on standard
    // output, where a script could take it for the right one.
    EXPECT_EQ(refused.status, 3);
    EXPECT_EQ(refused.out, "");

    const CliRun applied = RunCliWith({"password", "--partial-state", "--state", partial});
    EXPECT_EQ(applied.status, 0);
    // The complete state spells out what the partial one lacks, so equal passwords show that the
    // gaps were filled with the starting values and derived codes.
    EXPECT_EQ(applied.out, RunCliWith({"password", "--state", State()}).out);
    EXPECT_EQ(applied.err, "velmoran-cli: warning: " + partial +
                               ": applied as it is: missing lines: _Temperature, _HowMany, [Misc], ProgramCaption, "
                               "[PasswordCodes]; no code for 110 cues: FeelFine, Terrific, Sleepy, Tired, Jogging and "
                               "105 more\n");
}

TEST_F(CliCommands, AskedPhraseReplacesTheStatesAndTheRestOfTheInputIsTheText)
{
    // Two states that differ in the phrase alone. The typed phrase put over the stored state must
    // give the password of the state that holds the typed one.
    const std::string typed = State("typed", "typed.txt");
    const std::string expected = RunCliWith({"password", "--state", typed}).out;
    const std::string stored = State("stored", "stored.txt");
    // The line ends in CR LF; were the CR kept as part of the phrase, the password would differ.
    EXPECT_EQ(RunCliWith({"password", "--state", stored, "--ask-phrase"}, "typed\r\n").out, expected);
    // The counter-check: if both phrases gave the same password, the equality above would prove
    // nothing.
    EXPECT_NE(RunCliWith({"password", "--state", stored}).out, expected);

    // The first line is taken as the phrase and the rest is the text to encrypt. Decrypting with
    // the typed state and no question asked shows that neither part ran into the other.
    const CliRun encrypted = RunCliWith({"encrypt", "--state", stored, "--ask-phrase"}, "typed\nthe text");
    EXPECT_EQ(RunCliWith({"decrypt", "--state", typed}, encrypted.out).out, "the text");
}

TEST_F(CliCommands, PhraseIsAskedOnTheTerminalWhenInputIsOne)
{
    velmoran::CliContext context = TestCliContext();
    context.input_is_terminal = true;
    // Stands in for the terminal's prompt. Standard input holds another phrase, "not this", so the
    // test fails if the command reads the phrase from there.
    context.ask_phrase_on_terminal = [] { return std::optional<std::string>("typed"); };
    // No cue is set here, as the command under test is given no state and has just its starting
    // values and the phrase.
    const std::string typed = WriteFile("typed.txt", QByteArray::fromStdString(SavedState("", "typed")));
    const std::string expected = RunCliWith({"password", "--state", typed}).out;
    EXPECT_EQ(RunCliWith({"password", "--ask-phrase"}, "not this\n", context).out, expected);
}

TEST_F(CliCommands, EncryptedMessageTravelsAsBase64)
{
    const std::string state = State();
    // Encrypted text is Base64 with a line break at its end, and find must give it back in exactly
    // that form so that it can go straight into decrypt.
    const std::string encrypted = RunCliWith({"encrypt", "--state", state}, "open text").out;
    ASSERT_EQ(RunCliWith({"hide", Picture("in.png"), Path("out.png"), "--encrypted"}, encrypted).status, 0);
    const CliRun found = RunCliWith({"find", Path("out.png")});
    EXPECT_EQ(found.out, encrypted);
    EXPECT_EQ(RunCliWith({"decrypt", "--state", state}, found.out).out, "open text");
    const std::string json = RunCliWith({"find", Path("out.png"), "--json"}).out;
    // "open text" is 9 bytes and becomes one block of 16. The length counts those bytes and not
    // the 24 Base64 letters that show them, so the picture holds the decoded message.
    EXPECT_NE(json.find("\"kind\":\"encrypted\",\"length\":16,\"encoding\":\"base64\""), std::string::npos) << json;
}

TEST_F(CliCommands, RandomXWithCuesIsFoundOnlyWithTheSameCues)
{
    const std::string state = State();
    ASSERT_EQ(RunCliWith({"hide", Picture("in.png"), Path("out.png"), "--state", state}, "cued").status, 0);
    EXPECT_EQ(RunCliWith({"find", Path("out.png"), "--state", state}).out, "cued");
    // The same picture without the state: the message must not be found, the status is 1, and the
    // error names a password as one possible reason.
    const CliRun fallback = RunCliWith({"find", Path("out.png")});
    EXPECT_EQ(fallback.status, 1);
    EXPECT_EQ(fallback.out, "");
    EXPECT_NE(fallback.err.find("Image does not contain any message or a password is required."), std::string::npos);
}

TEST_F(CliCommands, FindKeepsTheOrderOfTheNamesOnEveryThread)
{
    // Nine pictures of different sizes and contents, handled by four threads. Numbers 2, 5 and 8
    // stay without a message; of the others the odd ones use --naive and the even ones --random-x,
    // so both ways of searching are mixed.
    std::vector<std::string> args = {"find"};
    std::string expected;
    for (int i = 0; i < 9; ++i) {
        const std::string name = "p" + std::to_string(i) + ".png";
        const std::string picture = Picture(name, 40 + i, 30, static_cast<quint32>(i));
        if (i % 3 == 2) {
            args.push_back(picture);
            continue;
        }
        const std::string hidden = Path("h" + name);
        const std::string message = "message " + std::to_string(i);
        ASSERT_EQ(RunCliWith({"hide", picture, hidden, i % 2 ? "--naive" : "--random-x"}, message).status, 0);
        args.push_back(hidden);
        // Pictures without a message add nothing here: they are reported on standard error and get
        // no heading on standard output.
        expected += "==> " + hidden + " <==\n" + message + "\n";
    }
    velmoran::CliContext context = TestCliContext();
    context.threads = 4;
    const CliRun run = RunCliWith(args, "", context);
    // One picture without a message is enough for status 1, though the others gave theirs.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, expected);
    EXPECT_NE(run.err.find("p2.png: Image does not contain"), std::string::npos);
    // Errors too must follow the order of the arguments, whichever thread finishes first.
    EXPECT_LT(run.err.find("p2.png"), run.err.find("p5.png"));
}

TEST_F(CliCommands, FindReportsUnreadablePicturesAboveMissingMessages)
{
    // A picture without a message alone would give 1 and a missing one 3; together the higher
    // status wins. In the JSON the two differ by the "error" member, which the plain picture
    // lacks.
    const CliRun run = RunCliWith({"find", Picture("plain.png"), Path("missing.png"), "--json"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "{\"file\":" "\"" + Path("plain.png") + "\",\"found\":false}\n"
                       "{\"file\":\"" + Path("missing.png") + "\",\"found\":false,\"error\":\"" +
                       Path("missing.png") + ": No such file or directory\"}\n");
}

TEST_F(CliCommands, JsonGivesTextOrBase64AndEscapes)
{
    // The text has 11 bytes, counted before escaping: 8 for say "hi", then a backslash, a line
    // feed and a tab. In the JSON each quote, the backslash and the two control characters take
    // two characters.
    ASSERT_EQ(RunCliWith({"hide", Picture("a.png"), Path("text.png")}, "say \"hi\"\\\n\t").status, 0);
    // 0xff is not valid UTF-8, so the message cannot be a JSON string as it is and comes as
    // Base64: the two bytes FF 01 give "/wE=".
    ASSERT_EQ(RunCliWith({"hide", Picture("b.png"), Path("bytes.png"), "--naive"}, std::string("\xff\x01", 2)).status, 0);
    const CliRun run = RunCliWith({"find", "--json", Path("text.png"), Path("bytes.png")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "{\"file\":\"" + Path("text.png") +
                           "\",\"found\":true,\"method\":\"random-x\",\"kind\":\"plaintext\",\"length\":11,"
                           "\"encoding\":\"text\",\"message\":\"say \\\"hi\\\"\\\\\\n\\t\"}\n"
                           "{\"file\":\"" + Path("bytes.png") +
                           "\",\"found\":true,\"method\":\"naive\",\"kind\":\"plaintext\",\"length\":2,"
                           "\"encoding\":\"base64\",\"message\":\"/wE=\"}\n");
}

TEST_F(CliCommands, ClearAndPlanesWriteWhatTheWindowShows)
{
    // One picture with a message goes through clear, clear --random and planes, and the written
    // files are compared pixel by pixel or with their source.
    const std::string picture = Picture("in.png");
    ASSERT_EQ(RunCliWith({"hide", picture, Path("hidden.png"), "--naive"}, "wipe me").status, 0);
    ASSERT_EQ(RunCliWith({"clear", Path("hidden.png"), Path("zero.bmp")}).status, 0);
    // Status 1 means the picture was read and no message found, so the message is gone and the
    // file is still a good picture.
    EXPECT_EQ(RunCliWith({"find", Path("zero.bmp")}).status, 1);
    const QImage zero = velmoran::LoadPicture(dir.filePath("zero.bmp"));
    for (int y = 0; y < zero.height(); ++y)
        for (int x = 0; x < zero.width(); ++x)
            ASSERT_EQ(zero.pixel(x, y) & 0x010101u, 0u);

    ASSERT_EQ(RunCliWith({"clear", Path("hidden.png"), Path("random.png"), "--random"}).status, 0);
    // Random bits have no expected value to compare with, so the test asks just that the picture
    // changed.
    EXPECT_NE(velmoran::LoadPicture(dir.filePath("random.png")), velmoran::LoadPicture(dir.filePath("hidden.png")));

    ASSERT_EQ(RunCliWith({"planes", Path("hidden.png"), Path("grey.png"), "--red", "--grey"}).status, 0);
    const QImage source = velmoran::LoadPicture(dir.filePath("hidden.png"));
    const QImage view = velmoran::LoadPicture(dir.filePath("grey.png"));
    for (int x = 0; x < 10; ++x) {
        // With --red and --grey the view is grey 64 where the lowest red bit is set and black
        // elsewhere, the same in all three colours.
        const int expected = (qRed(source.pixel(x, 0)) & 1) * 64;
        EXPECT_EQ(view.pixel(x, 0), qRgb(expected, expected, expected));
    }
}

TEST_F(CliCommands, HelpForTheProgramAndEveryCommand)
{
    for (const char* help : {"--help", "-h"})
        EXPECT_EQ(RunCliWith({help}).out.rfind("Usage: velmoran-cli COMMAND", 0), 0u) << help;
    for (const char* command : {"password", "encrypt", "decrypt", "hide", "find", "clear", "planes"}) {
        SCOPED_TRACE(command);
        const CliRun run = RunCliWith({command, "-h"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind(std::string("Usage: velmoran-cli ") + command, 0), 0u);
        EXPECT_NE(run.out.find("\nExit status: 0 "), std::string::npos) << run.out;
        EXPECT_EQ(run.out, RunCliWith({command, "--help"}).out);
        // Every option's description, and every line continuing one, starts in one column.
        std::set<std::size_t> columns;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            // For an option line the search skips the indent of 2, finds the first gap of two
            // spaces and takes the next character after it: in "  -q  text" the gap is at 4 and
            // the column 6. A continuing line gives its own indent. An option line without such a
            // gap adds npos, which counts as one more column and fails the check below.
            if (line.starts_with("  -") || line.starts_with("    "))
                columns.insert(line.find_first_not_of(' ', line.starts_with("  -") ? line.find("  ", 2) : 0));
        }
        EXPECT_EQ(columns.size(), 1u) << run.out;
    }
    EXPECT_EQ(RunCliWith({"--version"}).out, "velmoran-cli 1.0\n");
}

TEST_F(CliCommands, EncryptWritesLfLinesAndDecryptTakesCrLfToo)
{
    // The text contains a CR LF of its own, which must come back unchanged even though the line
    // ends of the encrypted form are free to vary. At 113 bytes it takes more than one line of
    // Base64.
    const std::string text = std::string(100, 'l') + "\r\nsecond line";
    const CliRun encrypted = RunCliWith({"encrypt"}, text);
    ASSERT_EQ(encrypted.status, 0);
    EXPECT_EQ(encrypted.out.find('\r'), std::string::npos);
    // The first line is exactly 80 letters long, which is 60 bytes of encrypted data.
    EXPECT_EQ(encrypted.out.find('\n'), 80u);
    EXPECT_TRUE(encrypted.out.ends_with("\n"));
    std::string crlf;
    // Turns each LF into CR LF, as happens to a text that passes through a mail program or an
    // editor on Windows.
    for (const char c : encrypted.out)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& form : {encrypted.out, crlf})
        EXPECT_EQ(RunCliWith({"decrypt"}, form).out, text);
}

// A picture can carry escape sequences that would retitle or clear the terminal.
TEST_F(CliCommands, FindShowsControlCharactersEscapedOnATerminal)
{
    // A mix of what must be escaped and what must not: ESC and BEL, the C1 control U+009B as its
    // two UTF-8 bytes, and a stray 0xff; the tab and the line end are to stay as they are.
    const std::string hostile = "title\x1b]0;owned\x07\x1b[2J\ttab\r\nline\xc2\x9b\xff";
    ASSERT_EQ(RunCliWith({"hide", Picture("in.png"), Path("hostile.png")}, hostile).status, 0);
    velmoran::CliContext terminal = TestCliContext();
    terminal.output_is_terminal = true;
    EXPECT_EQ(RunCliWith({"find", Path("hostile.png")}, "", terminal).out,
              "title\\x1b]0;owned\\x07\\x1b[2J\ttab\r\nline\\u009b\\xff");
    EXPECT_EQ(RunCliWith({"find", Path("hostile.png"), "--raw"}, "", terminal).out, hostile);
    // Without a terminal the bytes go out untouched even without --raw, so a pipe or a file
    // receives the message itself.
    EXPECT_EQ(RunCliWith({"find", Path("hostile.png")}).out, hostile);
    // Several pictures are printed with headings, in another form than a single one; the escaping
    // must hold there as well.
    const CliRun two = RunCliWith({"find", Path("hostile.png"), Path("hostile.png")}, "", terminal);
    EXPECT_EQ(two.out.find('\x1b'), std::string::npos) << two.out;
}

// Decrypt gives back only text free of C0 controls, but a C1 control (CSI as U+009B) is valid
// UTF-8 that some terminals obey.
TEST_F(CliCommands, DecryptShowsC1ControlsEscapedOnATerminal)
{
    // The literal is split because a hex escape takes every hex digit that follows: "\x9b2J" would
    // be read as \x9b2, which does not fit into a char.
    const std::string text = "clear\xc2\x9b" "2J and more\r\n";
    const CliRun encrypted = RunCliWith({"encrypt"}, text);
    ASSERT_EQ(encrypted.status, 0) << encrypted.err;
    velmoran::CliContext terminal = TestCliContext();
    terminal.output_is_terminal = true;
    EXPECT_EQ(RunCliWith({"decrypt"}, encrypted.out, terminal).out, "clear\\u009b2J and more\r\n");
    EXPECT_EQ(RunCliWith({"decrypt", "--raw"}, encrypted.out, terminal).out, text);
    EXPECT_EQ(RunCliWith({"decrypt"}, encrypted.out).out, text);
}

TEST_F(CliCommands, DashStandsForStandardInputAndOutput)
{
    const std::string state = State();
    const std::string picture = Picture("in.png");
    // A picture through a pipe and on through another: PNG on standard output, the report on
    // standard error.
    WriteFile("message.txt", "piped");
    // The picture is read as raw bytes by QFile and handed over as standard input, zeros included.
    QFile picture_file(QString::fromStdString(picture));
    ASSERT_TRUE(picture_file.open(QIODevice::ReadOnly));
    // The message comes from a file because standard input is taken by the picture; the two cannot
    // share it.
    const CliRun hidden =
        RunCliWith({"hide", "-", "-", "--message-file", Path("message.txt")}, picture_file.readAll().toStdString());
    ASSERT_EQ(hidden.status, 0) << hidden.err;
    // Standard output must begin with the PNG signature: a report printed there first would spoil
    // the picture for the next program.
    EXPECT_TRUE(hidden.out.starts_with("\x89PNG\r\n")) << hidden.out.substr(0, 8);
    EXPECT_NE(hidden.err.find("Message occupies"), std::string::npos);
    EXPECT_EQ(RunCliWith({"find", "-"}, hidden.out).out, "piped");

    // The message from standard input named as "-", the state from standard input.
    ASSERT_EQ(RunCliWith({"hide", picture, Path("cued.png"), "--state", state, "--message-file", "-"}, "cued").status, 0);
    // The same text that State() writes to the file, so that reading the state from "-" can be
    // compared with reading it by name.
    const std::string state_text = SavedState("_Deer=1\r\n", "cues");
    EXPECT_EQ(RunCliWith({"password", "--state", "-"}, state_text).out, RunCliWith({"password", "--state", state}).out);
    EXPECT_EQ(RunCliWith({"find", Path("cued.png"), "--state", "-"}, state_text).out, "cued");

    velmoran::CliContext terminal = TestCliContext();
    terminal.output_is_terminal = true;
    const CliRun to_terminal = RunCliWith({"clear", picture, "-"}, "", terminal);
    // A terminal as the output is treated as a wrong call, status 2, like the command lines in the
    // failure table.
    EXPECT_EQ(to_terminal.status, 2);
    EXPECT_EQ(to_terminal.err, "velmoran-cli: -: standard output is a terminal; send the picture to a file or a pipe\n");
}

// A picture is never typed: "-" on a terminal would wait for one without a word, its progress
// line drawn over whatever is typed. Each command refuses it before it reads anything, here a
// picture that holds a message.
TEST_F(CliCommands, PictureFromATerminalIsRefusedBeforeAnythingIsRead)
{
    WriteFile("message.txt", "typed");
    // The picture written here holds a message and is given to each command below as standard
    // input. A command that read it in spite of the terminal would succeed, and the status would
    // give it away.
    const CliRun hidden = RunCliWith({"hide", Picture("in.png"), "-", "--message-file", Path("message.txt")});
    ASSERT_EQ(hidden.status, 0) << hidden.err;
    velmoran::CliContext terminal = TestCliContext();
    terminal.input_is_terminal = true;
    const std::vector<std::vector<std::string>> command_lines = {
        {"hide", "-", Path("out.png"), "--message-file", Path("message.txt")},
        {"find", "-"},
        {"find", Path("in.png"), "-"},
        {"clear", "-", Path("out.png")},
        {"planes", "-", Path("out.png")},
        {"analyse", "-"},
    };
    for (const std::vector<std::string>& args : command_lines) {
        const CliRun run = RunCliWith(args, hidden.out, terminal);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_EQ(run.err, "velmoran-cli: -: standard input is a terminal; give the picture from a file or a pipe\n")
            << args[0];
        EXPECT_EQ(run.out, "") << args[0];
        EXPECT_FALSE(std::filesystem::exists(Path("out.png"))) << args[0];
    }
}

} // namespace
