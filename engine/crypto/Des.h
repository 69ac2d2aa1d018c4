#pragma once
// DES in CBC mode with PKCS#7 padding, carried as Base64 text: the cipher of saved records.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

using DesIv = std::array<std::uint8_t, 8>;

// Raw bytes in, raw bytes out. The key is the first 8 bytes of `key8`; fewer than 8 fail.
std::optional<std::string> DesCbcEncrypt(std::string_view plain, std::string_view key8, const DesIv& iv);
// Fails on a bad key, a length that is not a whole number of blocks, or bad padding.
std::optional<std::string> DesCbcDecrypt(std::string_view cipher, std::string_view key8, const DesIv& iv);

std::optional<std::string> DesCbcEncryptBase64(std::string_view plain, std::string_view key8, const DesIv& iv);
// Fails as DesCbcDecrypt does, and on text that is not strict Base64.
std::optional<std::string> DesCbcDecryptBase64(std::string_view base64, std::string_view key8, const DesIv& iv);

}  // namespace engine::crypto
