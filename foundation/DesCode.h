#pragma once
// The save-file cipher: DES-CBC text to one line of Base64, keyed by a per-device password.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zk {

class DesCode {
public:
    static constexpr const char* kPasswordKey = "KeyString";
    // Fixed forever: every existing save is read with these bytes.
    static constexpr std::array<std::uint8_t, 8> kIv = {0x5A, 0x4B, 0x31, 0x9E, 0x07, 0xC3, 0x62, 0xD8};

    // The stored password; made from this device's identifier on first use.
    static std::string PassWord();
    // Base64 cipher text; nothing when the password has fewer than 8 characters.
    static std::optional<std::string> EncryptDES(std::string_view encryptString, std::string_view password);
    // The plain text; nothing on a short password, text that is not Base64, a length that is not
    // whole blocks, bad padding (or, usually, the wrong password).
    static std::optional<std::string> DecryptDES(std::string_view decryptString, std::string_view password);
};

}  // namespace zk
