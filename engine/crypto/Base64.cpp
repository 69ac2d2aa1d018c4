/*
 * Turns bytes into padded Base64 text and back with nettle. Decoding checks the form of the whole
 * text first, so nettle's decoder sees only text that has passed. Neither direction keeps state
 * between calls.
 */
#include "engine/crypto/Base64.h"

#include <nettle/base64.h>

namespace engine::crypto {
namespace {

bool InAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// nettle's decoder skips white space and accepts some sloppy forms; saves must be exact.
bool IsStrictBase64(std::string_view text) {
    if (text.size() % 4 != 0) return false;
    // At most two trailing '=' are set aside: "QQ==" leaves "QQ" to check, and a third '=' then
    // fails the alphabet test.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    for (std::size_t i = 0; i + padding < text.size(); ++i) {
        if (!InAlphabet(text[i])) return false;
    }
    return true;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (!IsStrictBase64(text)) return std::nullopt;
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // Sized for the largest result; `length` comes back as the bytes written, so "QQ==" is cut to
    // one byte.
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    std::size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, reinterpret_cast<std::uint8_t*>(out.data()), text.size(), text.data()))
        return std::nullopt;
    if (!base64_decode_final(&ctx)) return std::nullopt;
    out.resize(length);
    return out;
}

}  // namespace engine::crypto
