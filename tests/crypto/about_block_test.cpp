#include <gtest/gtest.h>
#include <nettle/aes.h>
#include <openssl/sha.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include "about_block.h"
#include "about_text.h"

namespace velmoran {
namespace {

// docs/about.txt as the program keeps texts: CR LF line breaks.
std::string AboutSourceWithCrLf()
{
    std::ifstream in(VELMORAN_ABOUT_TEXT_PATH, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    std::string text;
    for (char c : read.str()) {
        if (c == '\n' && (text.empty() || text.back() != '\r'))
            text += '\r';
        text += c;
    }
    return text;
}

// Deciphers the stored block with other code than the program's: OpenSSL's SHA-512 of the key
// phrase, nettle's AES-128 keyed with its first 8 bytes and 8 zero bytes.
TEST(AboutBlock, DeciphersWithAnIndependentAesToTheSourceText)
{
    std::array<std::uint8_t, 64> digest{};
    SHA512(reinterpret_cast<const unsigned char*>(kAboutKeyPhrase.data()), kAboutKeyPhrase.size(), digest.data());
    std::array<std::uint8_t, 16> aes_key{};
    std::copy_n(digest.begin(), 8, aes_key.begin());
    aes128_ctx context;
    aes128_set_decrypt_key(&context, aes_key.data());
    std::array<std::uint8_t, kAboutBlockBytes> plain{};
    aes128_decrypt(&context, plain.size(), plain.data(), AboutBlock.data());

    const auto terminator = std::find(plain.begin(), plain.end(), std::uint8_t{0});
    ASSERT_NE(terminator, plain.end());
    const std::string deciphered(plain.begin(), terminator);
    const std::string source = AboutSourceWithCrLf();
    ASSERT_FALSE(source.empty());
    EXPECT_EQ(deciphered, source);
    EXPECT_EQ(LoadAboutText(), source);
}

} // namespace
} // namespace velmoran
