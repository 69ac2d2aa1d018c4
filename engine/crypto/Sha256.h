#pragma once
// SHA-256 digests, for identifiers that must not reveal what they were derived from.
#include <string>
#include <string_view>

namespace engine::crypto {

// Lower-case hex of the SHA-256 digest of `bytes` (64 characters).
std::string Sha256Hex(std::string_view bytes);

}  // namespace engine::crypto
