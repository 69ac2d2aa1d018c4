#pragma once
// A small file kept twice, as "<file>" and "<file>.bak", each replaced atomically: a damaged or
// lost copy costs nothing while the other is whole. For what must never be lost, such as a key.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes both copies (the backup first); false, with a reason, if neither could be written.
bool WriteTwinFile(const std::filesystem::path& file, std::string_view content, std::string* error = nullptr);

// The readable copies, the file first then its backup; at most `maxBytes` each.
std::vector<std::string> ReadTwinFile(const std::filesystem::path& file, std::uintmax_t maxBytes = 64 * 1024);

std::filesystem::path TwinBackupName(const std::filesystem::path& file);

}  // namespace engine
