/*
 * Checks Base64, DES in CBC mode and SHA-256 against known vectors, round trips and malformed
 * input. Binary data is written as hex and converted by small helpers on the way in and out.
 * Decoding and ciphering report failure through an empty optional, which differs from a successful
 * empty string. The cipher tests share one fixed IV, so equal keys and texts give equal output.
 */
#include "engine/crypto/Base64.h"
#include "engine/crypto/Des.h"
#include "engine/crypto/Sha256.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine::crypto;

namespace {

std::string FromHex(std::string_view hex) {
    std::string out;
    // Takes two digits per byte, so "e5" becomes 0xE5. A last odd digit is dropped, and std::stoi
    // throws if a pair does not start with a number.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // The bytes are read as unsigned: 0xE5 must give indexes 14 and 5, while a signed char would
    // shift to a negative index.
    for (unsigned char b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
    return out;
}

DesIv IvFromHex(std::string_view hex) {
    DesIv iv{};
    std::string bytes = FromHex(hex);
    // The loop runs by the size of the IV, not of the text, so hex has to hold at least two digits
    // for each IV byte.
    for (std::size_t i = 0; i < iv.size(); ++i) iv[i] = static_cast<std::uint8_t>(bytes[i]);
    return iv;
}

const DesIv kIv = IvFromHex("1234567890abcdef");

}  // namespace

TEST(Base64, Rfc4648Vectors) {
    struct Case { const char* plain; const char* encoded; };
    // Lengths 0 to 6 cover each remainder by three: one byte left over gives "==", two give "=",
    // none gives no padding. Empty text decodes to an empty string, not to a failure.
    for (auto [plain, encoded] : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                                  Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Base64Encode(plain), encoded) << plain;
        EXPECT_EQ(Base64Decode(encoded), std::string(plain)) << encoded;
    }
}

TEST(Base64, BinaryRoundTripUsesBothHighSymbols) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    const std::string text = Base64Encode(bytes);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    // 256 bytes encode to 344 characters, long enough for an encoder that wraps its lines to show
    // itself.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(Base64Decode(text), bytes);
}

// Covers missing or misplaced padding, whitespace, the URL-safe symbols "-" and "_", and
// characters outside the alphabet.
TEST(Base64, RejectsTextThatIsNotStrictBase64) {
    for (const char* bad : {"Zg=", "Zg", "Zm9v\n", " Zm9v", "Zm9v Zm9v", "Z===", "Zg==Zg==", "Zm-v", "Zm_v", "****",
                            "{\"a\":1}"}) {
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
    }
}

TEST(Des, PublishedCbcVector) {
    // The CBC example of FIPS 81: key 0123456789abcdef, IV 1234567890abcdef.
    const std::string key = FromHex("0123456789abcdef");
    auto cipher = DesCbcEncrypt("Now is the time for all ", key, kIv);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 32u);  // 24 bytes of text plus a whole block of padding
    // The known vector has no padding, so the fourth block is left out of the comparison.
    EXPECT_EQ(ToHex(cipher->substr(0, 24)), "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");
    EXPECT_EQ(DesCbcDecrypt(*cipher, key, kIv), "Now is the time for all ");
}

TEST(Des, PublishedSingleBlockVector) {
    // With a zero IV the first CBC block is the plain DES block: 0123456789abcdef -> 85e813540f0ab405.
    auto cipher = DesCbcEncrypt(FromHex("0123456789abcdef"), FromHex("133457799bbcdff1"), DesIv{});
    ASSERT_TRUE(cipher);
    EXPECT_EQ(ToHex(cipher->substr(0, 8)), "85e813540f0ab405");
}

TEST(Des, PaddingAlwaysAddsUpToOneBlock) {
    struct Case { std::size_t plainSize, cipherSize; };
    // The size is (n / 8 + 1) * 8: 7 bytes give 8, but 8 give 16. The extra block lets the last
    // byte be read as the padding count whatever the text ends with.
    for (auto [plainSize, cipherSize] : {Case{0, 8}, Case{1, 8}, Case{7, 8}, Case{8, 16}, Case{9, 16}, Case{16, 24}}) {
        const std::string plain(plainSize, 'x');
        auto cipher = DesCbcEncrypt(plain, "abcdefgh", kIv);
        ASSERT_TRUE(cipher) << plainSize;
        EXPECT_EQ(cipher->size(), cipherSize) << plainSize;
        EXPECT_EQ(DesCbcDecrypt(*cipher, "abcdefgh", kIv), plain) << plainSize;
    }
}

TEST(Des, Base64RoundTripOfTextIsOneLine) {
    const std::string plain = "{\"Coin\":100,\"Name\":\"é—ok\"}\nsecond line";
    auto text = DesCbcEncryptBase64(plain, "k3y-0001", kIv);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find('\n'), std::string::npos);
    EXPECT_EQ(DesCbcDecryptBase64(*text, "k3y-0001", kIv), plain);
}

TEST(Des, OnlyTheFirstEightKeyBytesCount) {
    auto shortKey = DesCbcEncryptBase64("same text", "12345678", kIv);
    auto longKey = DesCbcEncryptBase64("same text", "12345678-and-more", kIv);
    ASSERT_TRUE(shortKey && longKey);
    EXPECT_EQ(*shortKey, *longKey);
}

TEST(Des, CallerIvIsNotChanged) {
    DesIv iv = kIv;
    // CBC replaces its chaining value after each block, and this text has more than one. Doing
    // that in the caller's array would change iv and make the second call differ.
    auto first = DesCbcEncrypt("sixteen bytes...", "abcdefgh", iv);
    EXPECT_EQ(iv, kIv);
    EXPECT_EQ(DesCbcEncrypt("sixteen bytes...", "abcdefgh", iv), first);
}

TEST(Des, FailuresGiveNothing) {
    const std::string cipher = *DesCbcEncrypt("some saved record", "abcdefgh", kIv);
    EXPECT_FALSE(DesCbcEncrypt("x", "short", kIv));
    EXPECT_FALSE(DesCbcDecrypt(cipher, "short", kIv));
    // Even an empty text enciphers to one block of padding, so empty input cannot be a valid
    // cipher.
    EXPECT_FALSE(DesCbcDecrypt("", "abcdefgh", kIv));
    EXPECT_FALSE(DesCbcDecrypt(cipher.substr(0, cipher.size() - 1), "abcdefgh", kIv));  // not whole blocks
    EXPECT_FALSE(DesCbcDecryptBase64("not base64!", "abcdefgh", kIv));
    // Bad padding: a block that deciphers to a final byte of 0 or above 8.
    std::string padded = *DesCbcEncrypt(std::string(8, 'a'), "abcdefgh", kIv);
    // The byte 'a' is 0x61, or 97, far above the largest padding count of 8.
    std::string noPad = padded.substr(0, 8);  // drops the padding block: last byte is 'a'
    EXPECT_FALSE(DesCbcDecrypt(noPad, "abcdefgh", kIv));
    // A final byte of 2 whose neighbour is not 2 is no PKCS#7 padding either.
    std::string uneven = DesCbcEncrypt(std::string("aaaaaa\x01\x02", 8), "abcdefgh", kIv)->substr(0, 8);
    EXPECT_FALSE(DesCbcDecrypt(uneven, "abcdefgh", kIv));
}

TEST(Des, WrongKeyRarelyDecipheringIsNeverTheOriginal) {
    const std::string plain = "{\"Level\":12}";
    const std::string cipher = *DesCbcEncrypt(plain, "abcdefgh", kIv);
    auto other = DesCbcDecrypt(cipher, "hgfedcba", kIv);
    // A wrong key gives arbitrary bytes, and roughly one result in 256 happens to end in valid
    // padding. Success is therefore allowed, as long as the text differs.
    if (other) {
        EXPECT_NE(*other, plain);
    }
}

TEST(Sha256, KnownDigests) {
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}
