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

SecretString PresentedEncryptedMessage(std::string_view bytes)
{
    std::string one_line = EncodeBase64(bytes);
    const WipeOnExit wipe(one_line);
    return Kept(WrapLines(one_line, kEncryptedLineWidth));
}

} // namespace velmoran
