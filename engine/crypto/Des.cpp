/*
 * Encrypts and decrypts byte strings with DES in CBC mode through nettle, adding and checking the
 * padding itself because nettle's CBC calls work on whole blocks only. The Base64 pair wraps the
 * raw pair, and a failure at either stage comes back as an empty optional. The key schedule is
 * rebuilt on each call, so nothing is shared between calls.
 */
#include "engine/crypto/Des.h"

#include "engine/crypto/Base64.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

namespace engine::crypto {
namespace {

constexpr std::size_t kBlock = DES_BLOCK_SIZE;

bool SetKey(des_ctx& ctx, std::string_view key8) {
    if (key8.size() < DES_KEY_SIZE) return false;
    // The result only flags weak keys; any 8 bytes are a usable key, as other DES tools treat them.
    des_set_key(&ctx, reinterpret_cast<const std::uint8_t*>(key8.data()));
    return true;
}

}  // namespace

std::optional<std::string> DesCbcEncrypt(std::string_view plain, std::string_view key8, const DesIv& iv) {
    des_ctx ctx;
    if (!SetKey(ctx, key8)) return std::nullopt;
    // PKCS#7 always pads, so an empty text still gives one block.
    const std::size_t pad = kBlock - plain.size() % kBlock;
    // The pad byte holds the pad length: 5 bytes gain three bytes of value 3, and 8 bytes gain a
    // full block of eight 8s.
    std::string buffer(plain);
    buffer.append(pad, static_cast<char>(pad));
    std::string out(buffer.size(), '\0');
    DesIv chain = iv;  // cbc_encrypt updates the vector in place
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), kBlock, chain.data(), buffer.size(),
                reinterpret_cast<std::uint8_t*>(out.data()), reinterpret_cast<const std::uint8_t*>(buffer.data()));
    return out;
}

std::optional<std::string> DesCbcDecrypt(std::string_view cipher, std::string_view key8, const DesIv& iv) {
    des_ctx ctx;
    if (!SetKey(ctx, key8)) return std::nullopt;
    // Besides keeping CBC to whole blocks, this guarantees a last byte for `out.back()` below.
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    std::string out(cipher.size(), '\0');
    DesIv chain = iv;
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), kBlock, chain.data(), cipher.size(),
                reinterpret_cast<std::uint8_t*>(out.data()), reinterpret_cast<const std::uint8_t*>(cipher.data()));
    const auto pad = static_cast<std::uint8_t>(out.back());
    // With pad between 1 and 8 and at least 8 bytes in `out`, the subtractions below cannot wrap.
    if (pad == 0 || pad > kBlock) return std::nullopt;
    for (std::size_t i = out.size() - pad; i < out.size(); ++i) {
        if (static_cast<std::uint8_t>(out[i]) != pad) return std::nullopt;
    }
    out.resize(out.size() - pad);
    return out;
}

std::optional<std::string> DesCbcEncryptBase64(std::string_view plain, std::string_view key8, const DesIv& iv) {
    auto cipher = DesCbcEncrypt(plain, key8, iv);
    if (!cipher) return std::nullopt;
    return Base64Encode(*cipher);
}

std::optional<std::string> DesCbcDecryptBase64(std::string_view base64, std::string_view key8, const DesIv& iv) {
    auto cipher = Base64Decode(base64);
    if (!cipher) return std::nullopt;
    return DesCbcDecrypt(*cipher, key8, iv);
}

}  // namespace engine::crypto
