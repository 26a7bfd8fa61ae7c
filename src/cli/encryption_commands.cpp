// velmoran-cli encrypt and decrypt: standard input to standard output, in the Encryption page's
// text form and keyed as the page keys its cipher.

#include "cli_failure.h"
#include "commands.h"
#include "cue_key.h"
#include "standard_input.h"

#include "text_cipher.h"
#include "wipe_on_exit.h"

#include <array>
#include <optional>
#include <ostream>

namespace velmoran {
namespace {

constexpr const char* kStandardInputName = "standard input";

// Texts larger than this are not what a text page holds.
constexpr std::size_t kMaxTextBytes = std::size_t{1} << 30;

CommandGrammar TextCommandGrammar(std::string_view name)
{
    std::vector<std::string_view> flags{kAskPhraseFlag};
    if (name == "decrypt")
        flags.push_back("--raw");
    return {name, flags, {kStateOption, "--method"}, 0, 0};
}

// The chosen method, and the key block of the cues as a click of "Encrypt" or "Decrypt" makes it.
TextMethod MethodAndKey(std::string_view command, const CommandLine& line, CliIo& io,
                        std::span<std::uint8_t, kKeyBlockBytes> key)
{
    CheckOneStandardInputReader(command, {{line.Value(kStateOption) == "-", "--state -"}, {true, "the text"}});
    const std::string name = line.Value("--method").value_or("rijndael");
    const std::optional<TextMethod> method = TextMethodNamed(name);
    if (!method)
        throw CliFailure(kExitUsage, "--method must be rijndael, twofish or serpent, not " + name);
    CueKeyBlock(line, io, key);
    return *method;
}

std::string ReadText(CliIo& io)
{
    std::string text = ReadAtMost(io.in, kMaxTextBytes);
    if (text.size() > kMaxTextBytes)
        throw CliFailure(kExitRefused, AboutFile(kStandardInputName, "more than 1 GiB"));
    return text;
}

std::string ByteName(unsigned char byte)
{
    constexpr char kHex[] = "0123456789abcdef";
    return std::string("0x") + kHex[byte >> 4] + kHex[byte & 15];
}

// Standard input holds bytes, not lines of a page: the refusal names the byte and what to do
// with data that is not text.
std::string UndecryptableInputLine(std::string_view plaintext, UndecryptableByte bad)
{
    const auto byte = static_cast<unsigned char>(plaintext[bad.position]);
    std::string what = "a 0 byte";
    if (bad.kind == NonTextByte::Control)
        what = "the control byte " + ByteName(byte);
    else if (bad.kind == NonTextByte::NotUtf8)
        what = "not UTF-8 (" + ByteName(byte) + ")";
    const std::string why = "byte " + std::to_string(bad.position + 1) + " is " + what +
                            ", which decrypt cannot give back; encrypt takes UTF-8 text only (encode binary data "
                            "as Base64 first: base64 FILE | velmoran-cli encrypt)";
    return AboutFile(kStandardInputName, why);
}

} // namespace

int EncryptCommand(std::span<const std::string> args, CliIo& io)
{
    const CommandLine line = ParseCommandLine(TextCommandGrammar("encrypt"), args);
    std::array<std::uint8_t, kKeyBlockBytes> key{};
    const WipeOnExit wipe_key(key);
    const TextMethod method = MethodAndKey("encrypt", line, io, key);
    std::string plaintext = ReadText(io);
    const WipeOnExit wipe(plaintext);
    const TextEncryption encrypted = EncryptText(method, key, plaintext);
    if (encrypted.undecryptable)
        throw CliFailure(kExitRefused, UndecryptableInputLine(plaintext, *encrypted.undecryptable));
    if (!encrypted.refusal.empty())
        throw CliFailure(kExitRefused, AboutFile(kStandardInputName, encrypted.refusal));
    io.out << TerminalLines(encrypted.lines) << '\n';
    return kExitSuccess;
}

int DecryptCommand(std::span<const std::string> args, CliIo& io)
{
    const CommandLine line = ParseCommandLine(TextCommandGrammar("decrypt"), args);
    std::array<std::uint8_t, kKeyBlockBytes> key{};
    const WipeOnExit wipe_key(key);
    const TextMethod method = MethodAndKey("decrypt", line, io, key);
    const TextDecryption decryption = DecryptText(method, key, ReadText(io));
    if (decryption.decrypted.outcome != DecryptOutcome::Decrypted)
        throw CliFailure(kExitRefused, AboutFile(kStandardInputName, decryption.message));
    WriteShownText(io, decryption.decrypted.text, line.Has("--raw"));
    return kExitSuccess;
}

} // namespace velmoran
