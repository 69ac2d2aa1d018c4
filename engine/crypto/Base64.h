#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding, one line) for carrying bytes as text.
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

std::string Base64Encode(std::string_view bytes);
// Strict: only the standard alphabet, length a multiple of four, '=' only as the last one or two
// characters, no white space. Anything else gives nothing.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine::crypto
