/*
 * Converts between Base64 text and enciphered bytes, copying each result into a SecretString and
 * wiping the plain string it came from. DecodeEncryptedMessage records faults without rejecting
 * anything, and StrictRefusal turns that record into words, so one decoding serves lenient and
 * strict callers.
 */
#include "encrypted_message.h"

#include "base64.h"
#include "text_encryption.h"
#include "wipe_on_exit.h"

#include <string>

namespace velmoran {
namespace {

// The plain string a helper returns is wiped as soon as the secret copy is taken.
SecretString Kept(std::string&& text)
{
    // The guard is destroyed only after the return value is built, so the copy is taken before the
    // wipe.
    const WipeOnExit wipe(text);
    return SecretString(std::string_view(text));
}

} // namespace

DecodedEncryptedMessage DecodeEncryptedMessage(std::string_view encrypted_text)
{
    DecodedEncryptedMessage decoded;
    decoded.bytes = Kept(DecodeBase64(encrypted_text));
    decoded.first_non_base64 = FirstNonBase64Character(encrypted_text);
    decoded.whole_blocks = CheckCiphertextLength(decoded.bytes) != DecryptOutcome::WrongSize;
    return decoded;
}

std::optional<std::string> StrictRefusal(const DecodedEncryptedMessage& decoded)
{
    if (decoded.first_non_base64)
        return "byte " + std::to_string(*decoded.first_non_base64 + 1) + " is not Base64";
    if (!decoded.whole_blocks)
        return std::string(kWrongSizeMessage) + " It decodes to " + std::to_string(decoded.bytes.size()) +
               " bytes, not whole blocks of 16";
    return std::nullopt;
}

SecretString PresentedEncryptedMessage(std::string_view bytes)
{
    std::string one_line = EncodeBase64(bytes);
    const WipeOnExit wipe(one_line);
    return Kept(WrapLines(one_line, kEncryptedLineWidth));
}

} // namespace velmoran
