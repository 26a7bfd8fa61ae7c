// velmoran-cli encrypt and decrypt: standard input to standard output, in the Encryption page's
// text form and keyed as the page keys its cipher.

#include "cli_failure.h"
#include "commands.h"
#include "cue_key.h"
#include "standard_input.h"

#include "rijndael.h"
#include "serpent.h"
#include "text_blocks.h"
#include "text_encryption.h"
#include "twofish.h"
#include "wipe_on_exit.h"

#include <memory>
#include <ostream>

namespace velmoran {
namespace {

constexpr const char* kStandardInputName = "standard input";

// Texts larger than this are not what a text page holds.
constexpr std::size_t kMaxTextBytes = std::size_t{1} << 30;

CommandGrammar TextCommandGrammar(std::string_view name)
{
    return {name, {kAskPhraseFlag}, {kStateOption, "--method"}, 0, 0};
}

// Ciphers are destroyed through the root of their family, which wipes their key.
class ChosenCipher {
public:
    template <class ConcreteCipher>
    explicit ChosenCipher(std::unique_ptr<ConcreteCipher> cipher) : cipher_(cipher.get()), owned_(std::move(cipher))
    {
    }
    TBlockCipher128& Cipher() const { return *cipher_; }

private:
    TBlockCipher128* cipher_;
    std::unique_ptr<TCipher> owned_;
};

ChosenCipher CipherOfMethod(const std::string& method)
{
    if (method == "rijndael")
        return ChosenCipher(std::make_unique<TRijndael>());
    if (method == "twofish")
        return ChosenCipher(std::make_unique<TTwofish>());
    if (method == "serpent")
        return ChosenCipher(std::make_unique<TSerpent>());
    throw CliFailure(kExitUsage, "--method must be rijndael, twofish or serpent, not " + method);
}

// The cipher keyed by the cues, as a click of "Encrypt" or "Decrypt" keys it.
ChosenCipher KeyedCipher(std::string_view command, const CommandLine& line, CliIo& io)
{
    CheckOneStandardInputReader(command, {{line.Value(kStateOption) == "-", "--state -"}, {true, "the text"}});
    ChosenCipher chosen = CipherOfMethod(line.Value("--method").value_or("rijndael"));
    std::array<std::uint8_t, kKeyBlockBytes> key{};
    const WipeOnExit wipe_key(key);
    CueKeyBlock(line, io, key);
    chosen.Cipher().Init(key.data(), kTextKeyBits);
    return chosen;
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

// Text that decrypt would cut short or refuse is refused here, before anything is written.
void CheckDecryptable(std::string_view plaintext)
{
    const std::optional<UndecryptableByte> bad = FirstUndecryptableByte(plaintext);
    if (!bad)
        return;
    const auto byte = static_cast<unsigned char>(plaintext[bad->position]);
    std::string what = "a 0 byte";
    if (bad->kind == NonTextByte::Control)
        what = "the control byte " + ByteName(byte);
    else if (bad->kind == NonTextByte::NotUtf8)
        what = "not UTF-8 (" + ByteName(byte) + ")";
    const std::string why = "byte " + std::to_string(bad->position + 1) + " is " + what +
                            ", which decrypt cannot give back; encrypt takes UTF-8 text only (encode binary data "
                            "as Base64 first: base64 FILE | velmoran-cli encrypt)";
    throw CliFailure(kExitRefused, AboutFile(kStandardInputName, why));
}

} // namespace

int EncryptCommand(std::span<const std::string> args, CliIo& io)
{
    const CommandLine line = ParseCommandLine(TextCommandGrammar("encrypt"), args);
    const ChosenCipher chosen = KeyedCipher("encrypt", line, io);
    std::string plaintext = ReadText(io);
    const WipeOnExit wipe(plaintext);
    if (plaintext.empty())
        throw CliFailure(kExitRefused, AboutFile(kStandardInputName, std::string(kPlaintextEmptyMessage)));
    CheckDecryptable(plaintext);
    SystemRandomFilling filling;
    io.out << TerminalLines(EncryptToText(chosen.Cipher(), plaintext, filling)) << '\n';
    return kExitSuccess;
}

int DecryptCommand(std::span<const std::string> args, CliIo& io)
{
    const CommandLine line = ParseCommandLine(TextCommandGrammar("decrypt"), args);
    const ChosenCipher chosen = KeyedCipher("decrypt", line, io);
    const DecryptedText decrypted = DecryptFromText(chosen.Cipher(), ReadText(io));
    if (decrypted.outcome != DecryptOutcome::Decrypted)
        throw CliFailure(kExitRefused, AboutFile(kStandardInputName, std::string(FailureMessage(decrypted.outcome))));
    io.out << decrypted.text;
    return kExitSuccess;
}

} // namespace velmoran
