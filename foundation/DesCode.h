#pragma once
// The save-file cipher: DES-CBC text to one line of Base64, keyed by a per-device password.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

class DesCode {
public:
    static constexpr const char* kPasswordKey = "KeyString";
    // Fixed forever: every existing save is read with these bytes.
    static constexpr std::array<std::uint8_t, 8> kIv = {0x5A, 0x4B, 0x31, 0x9E, 0x07, 0xC3, 0x62, 0xD8};

    // Kept beside the settings, twice (see engine/storage/TwinFile.h): the stored key first, then
    // the keys it replaced, so a lost or damaged settings file never makes the saves unreadable.
    static constexpr const char* kKeyFileName = "SaveKey";

    // The stored password. Made on first use from the key file, else from this device's identifier;
    // a stored one that cannot encipher is replaced by the device key (logged once).
    static std::string PassWord();
    // Every key the game still has that can encipher, each once, PassWord() first: the key file's
    // keys, the device key, and the keys in settings files set aside as damaged.
    static std::vector<std::string> KnownPassWords();
    // True when the first 8 characters are 8 single-byte characters: the 8 bytes DES takes.
    static bool CanEncipher(std::string_view password);
    // Base64 cipher text; nothing when the password has fewer than 8 characters.
    static std::optional<std::string> EncryptDES(std::string_view encryptString, std::string_view password);
    // The plain text; nothing on a short password, text that is not Base64, a length that is not
    // whole blocks, bad padding (or, usually, the wrong password).
    static std::optional<std::string> DecryptDES(std::string_view decryptString, std::string_view password);
};

}  // namespace zk
