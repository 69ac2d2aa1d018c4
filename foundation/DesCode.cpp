#include "foundation/DesCode.h"

#include "engine/core/Log.h"
#include "engine/crypto/Des.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/Settings.h"

namespace zk {
namespace {

// The UTF-8 bytes of the first 8 characters; nothing when there are fewer, or when they are not
// 8 bytes (DES takes exactly 8).
std::optional<std::string_view> KeyOf(std::string_view password) {
    std::size_t bytes = 0;
    int characters = 0;
    while (bytes < password.size() && characters < 8) {
        const auto lead = static_cast<unsigned char>(password[bytes]);
        bytes += lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        ++characters;
    }
    if (characters < 8 || bytes != 8) return std::nullopt;
    return password.substr(0, 8);
}

}  // namespace

std::string DesCode::PassWord() {
    engine::Settings& settings = engine::Settings::Instance();
    std::string password = settings.GetString(kPasswordKey);
    if (password.empty()) {
        engine::Log::Info("key in null.");
        password = engine::DeviceId::Get().substr(0, 8);
        settings.SetString(kPasswordKey, password);
    }
    return password;
}

std::optional<std::string> DesCode::EncryptDES(std::string_view encryptString, std::string_view password) {
    auto key = KeyOf(password);
    if (!key) return std::nullopt;
    return engine::crypto::DesCbcEncryptBase64(encryptString, *key, kIv);
}

std::optional<std::string> DesCode::DecryptDES(std::string_view decryptString, std::string_view password) {
    auto key = KeyOf(password);
    if (!key) return std::nullopt;
    return engine::crypto::DesCbcDecryptBase64(decryptString, *key, kIv);
}

}  // namespace zk
