// Base64 as pasted into a text box: both decoders and the check for characters Base64 lines
// cannot hold, on any text, and the way back from what the encoder writes.

#include "base64.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmoran;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string lenient = DecodeBase64(bytes);
    const std::string grouped = DecodeBase64Groups(bytes);
    FuzzCheck(lenient.size() <= bytes.size() * 3 / 4 + 3, "lenient decoding never grows the text");
    FuzzCheck(grouped.size() <= bytes.size() * 3 / 4, "group-wise decoding gives at most three bytes a group");
    if (const auto at = FirstNonBase64Character(bytes))
        FuzzCheck(*at < bytes.size(), "a foreign character lies inside the text");

    const std::string encoded = EncodeBase64(bytes);
    FuzzCheck(DecodeBase64(encoded) == bytes, "lenient decoding gives back what was encoded");
    FuzzCheck(DecodeBase64Groups(encoded) == bytes, "group-wise decoding gives back what was encoded");
    FuzzCheck(!FirstNonBase64Character(encoded), "encoded text holds only Base64");
    const int width = size == 0 ? 0 : data[0] % 100;
    const std::string wrapped = WrapLines(encoded, width);
    FuzzCheck(!FirstNonBase64Character(wrapped), "wrapped lines hold only Base64");
    FuzzCheck(DecodeBase64(wrapped) == bytes, "lenient decoding skips the line breaks");
    return 0;
}
