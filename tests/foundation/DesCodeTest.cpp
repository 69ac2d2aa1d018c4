/*
 * Checks DES text encryption and the password kept for it in the settings. PassWord takes the
 * stored key, or makes one from the first eight characters of the device id and stores it;
 * EncryptDES and DecryptDES take a password from the caller and return nullopt on failure. The
 * fixture supplies a fixed machine id so that the derived key does not depend on the host.
 */
#include "engine/core/Log.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/Settings.h"
#include "foundation/DesCode.h"
#include "tests/support/game/CleanWorld.h"

#include <gtest/gtest.h>

#include <fstream>

using zk::DesCode;

namespace {

class DesCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(world.DataDir() / "machine-id") << "0123456789abcdef0123456789abcdef\n";
        engine::DeviceId::SetMachineIdFile(world.DataDir() / "machine-id");
    }
    // The machine id path is static, so it has to be reset before the folder it points into is
    // removed with world.
    void TearDown() override { engine::DeviceId::ResetMachineIdFile(); }
    zk::test::CleanWorld world;
};

}  // namespace

TEST_F(DesCodeTest, PassWordIsMadeOnceFromTheDeviceAndKept) {
    engine::LogCapture log;
    const std::string first = DesCode::PassWord();
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(first, engine::DeviceId::Get().substr(0, 8));
    EXPECT_EQ(DesCode::PassWord(), first);
    EXPECT_EQ(log.Count("key in null."), 1);
    // Reloading drops the values held in memory, so the same key afterwards, with no second log
    // line, shows that it was stored.
    engine::Settings::ReloadInstance();
    EXPECT_EQ(DesCode::PassWord(), first);
    EXPECT_EQ(log.Count("key in null."), 1);
    EXPECT_EQ(engine::Settings::Instance().GetString(DesCode::kPasswordKey), first);
}

TEST_F(DesCodeTest, RoundTripIsOneLineAndOnlyEightCharactersCount) {
    const std::string plain = R"({"Item":{"Coin":500},"PhoneNumber":"é"})";
    auto cipher = DesCode::EncryptDES(plain, "abcdefgh");
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->find('\n'), std::string::npos);
    EXPECT_EQ(DesCode::DecryptDES(*cipher, "abcdefgh"), plain);
    // Characters past the eighth are ignored, and equal input gives equal output, so the two
    // ciphertexts can be compared directly.
    EXPECT_EQ(DesCode::EncryptDES(plain, "abcdefgh-longer"), cipher);
    EXPECT_EQ(DesCode::DecryptDES(*cipher, "abcdefghXYZ"), plain);
    auto empty = DesCode::EncryptDES("", "abcdefgh");
    ASSERT_TRUE(empty);
    // Padding is added even to empty text, giving one full block of 8 bytes, which Base64 writes
    // as 12 characters.
    EXPECT_EQ(empty->size(), 12u);  // one padded block in Base64
    EXPECT_EQ(DesCode::DecryptDES(*empty, "abcdefgh"), "");
}

TEST_F(DesCodeTest, FailuresGiveNothing) {
    const std::string cipher = *DesCode::EncryptDES("record", "abcdefgh");
    struct Case { const char* what; std::optional<std::string> result; };
    // Each row fails for its own reason. The multibyte password has 8 characters but 12 bytes, so
    // length in characters is not enough. Four Base64 characters hold at most 3 bytes, less than
    // one 8-byte block.
    const Case cases[] = {
        {"short password encrypt", DesCode::EncryptDES("record", "abc")},
        {"short password decrypt", DesCode::DecryptDES(cipher, "abcdefg")},
        {"empty password", DesCode::EncryptDES("record", "")},
        {"multibyte password of 8 characters", DesCode::EncryptDES("record", "ééééabcd")},
        {"not base64", DesCode::DecryptDES("not base64 ###", "abcdefgh")},
        {"not whole blocks", DesCode::DecryptDES("QUJD", "abcdefgh")},
        {"empty text", DesCode::DecryptDES("", "abcdefgh")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, std::nullopt) << c.what;
    // A wrong key usually breaks the padding, but the garbage can end in valid padding by chance.
    // Either outcome is accepted as long as the original text does not come back.
    auto wrong = DesCode::DecryptDES(cipher, "hgfedcba");
    if (wrong) {
        EXPECT_NE(*wrong, "record");
    }
}

TEST_F(DesCodeTest, FixedVectorKeepsOldSavesReadable) {
    // Recorded when the vector was chosen; a changed vector would make every save unreadable.
    const std::string recorded = "n6SVnSKxJONk325CFmcIZcnaadu2Gh1Z";
    // The 19 bytes of text are padded to 24, three blocks, which makes 32 Base64 characters.
    EXPECT_EQ(DesCode::EncryptDES("{\"SelectedLevel\":3}", "12345678"), recorded);
    EXPECT_EQ(DesCode::DecryptDES(recorded, "12345678"), "{\"SelectedLevel\":3}");
}

TEST_F(DesCodeTest, OnlyEightSingleByteCharactersCanEncipher) {
    struct Case { const char* password; bool can; };
    const Case cases[] = {
        {"abcdefgh", true}, {"abcdefgh-longer", true}, {"abcdefghé", true},  // only the first 8 count
        {"short", false}, {"", false}, {"abcdéfgh", false},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", false},  // 4 characters in 8 bytes
    };
    // CanEncipher and EncryptDES must agree on every password, because a caller may rely on the
    // first to predict the second.
    for (const auto& c : cases) {
        EXPECT_EQ(DesCode::CanEncipher(c.password), c.can) << c.password;
        EXPECT_EQ(DesCode::EncryptDES("x", c.password).has_value(), c.can) << c.password;
    }
}

TEST_F(DesCodeTest, AStoredKeyThatCannotEncipherIsReplacedByTheDeviceKeyWithOneLine) {
    engine::Settings::Instance().SetString(DesCode::kPasswordKey, "short");
    engine::LogCapture log;
    EXPECT_EQ(DesCode::PassWord(), engine::DeviceId::Get().substr(0, 8));
    EXPECT_EQ(DesCode::PassWord(), engine::DeviceId::Get().substr(0, 8));
    engine::Settings::ReloadInstance();
    EXPECT_EQ(DesCode::PassWord(), engine::DeviceId::Get().substr(0, 8));
    // Three calls, one of them after a reload, leave a single line: the first call stores the
    // replacement and the later ones find a usable key.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("cannot encipher"), std::string::npos) << log.Lines()[0];
}
