/*
 * Checks SHA-256 and Base64 against known vectors, then against what short vectors cannot show:
 * embedded zero bytes, long input and malformed text. Base64 vectors are run in both directions.
 * The decoder is held to be strict: the rejected texts are ones the encoder would not write, and
 * they must give nullopt rather than a best effort.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Sha256.h"
#include "support/CaseName.h"

namespace platform {
namespace {

struct DigestCase {
    std::string input;
    std::string hex;
};

class Sha256Vectors : public ::testing::TestWithParam<DigestCase> {};

TEST_P(Sha256Vectors, MatchesKnownDigest) {
    EXPECT_EQ(Sha256Hex(GetParam().input), GetParam().hex);
}

// The third input is 56 bytes long. With the padding byte and the 8-byte length it needs 65, one
// more than a block holds, so the padding spills into a second block.
INSTANTIATE_TEST_SUITE_P(
    Known, Sha256Vectors,
    ::testing::Values(DigestCase{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                      DigestCase{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                      DigestCase{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                                 "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
                      // UTF-8 bytes of Chinese text, as the profile's check sees a player name.
                      DigestCase{"\xE4\xB8\xAD\xE6\x96\x87",
                                 "72726d8818f693066ceb69afa364218b692e62ea92b385782363780f47529c21"}),
    [](const auto& info) {
        const auto& c = info.param;
        return CaseName("Input", c.input);
    });

TEST(Sha256, DigestCoversEmbeddedNulBytes) {
    // Hashing that stopped at the zero byte would see just "a" and give equal digests.
    EXPECT_NE(Sha256Hex(std::string("a\0b", 3)), Sha256Hex("a"));
}

struct Base64Case {
    std::string bytes;
    std::string text;
};

class Base64Vectors : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64Vectors, EncodesAndDecodesRfc4648Vector) {
    EXPECT_EQ(Base64Encode(GetParam().bytes), GetParam().text);
    auto decoded = Base64Decode(GetParam().text);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, GetParam().bytes);
}

// One to six bytes cover both padded endings and the unpadded one twice. The last case reaches the
// two characters that are neither letters nor digits.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Vectors,
                         ::testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="},
                                           Base64Case{"fo", "Zm8="}, Base64Case{"foo", "Zm9v"},
                                           Base64Case{"foob", "Zm9vYg=="}, Base64Case{"fooba", "Zm9vYmE="},
                                           Base64Case{"foobar", "Zm9vYmFy"},
                                           Base64Case{std::string("\0\xff\xfe", 3), "AP/+"}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return CaseName("Bytes", c.bytes);
                         });

TEST(Base64, RoundTripsEveryByteValueAndLongInput) {
    std::string bytes;
    // 7 and 256 share no factor, so any 256 steps in a row meet each byte value once.
    for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
    std::string text = Base64Encode(bytes);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Three bytes become four characters, with the last group rounded up: 200000 bytes make 66667
    // groups, so 266668 characters.
    EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(Base64Decode(text), bytes);
}

class Base64Invalid : public ::testing::TestWithParam<std::string> {};

TEST_P(Base64Invalid, IsRejected) {
    EXPECT_EQ(Base64Decode(GetParam()), std::nullopt) << GetParam();
}

// "-" and "_" belong to the URL variant of the alphabet. "Zh==" and "Zm9=" are well formed but
// leave non-zero bits behind the last byte; accepting them would give "f" and "fo" a second
// spelling beside "Zg==" and "Zm8=".
INSTANTIATE_TEST_SUITE_P(Rejected, Base64Invalid,
                         ::testing::Values("Zg", "Zg=", "Zm9", "Z===", "====", "Zg==Zg==", "Zm=v", "Zm9v\n",
                                           " Zm9v", "Zm9v ", "Zm9-", "Zm9_", "Zm9*",
                                           "Zh==", "Zm9=", std::string("Zm\0v", 4)),
                         [](const auto& info) { return CaseName(info.index, info.param); });

}  // namespace
}  // namespace platform
