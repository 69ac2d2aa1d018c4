/*
 * Stores the same bytes under two names through two independent atomic writes, so an interruption
 * hits at most one copy at a time.
 */
#include "engine/storage/TwinFile.h"

#include "engine/storage/AtomicFile.h"

#include <system_error>

namespace engine {

std::filesystem::path TwinBackupName(const std::filesystem::path& file) { return file.string() + ".bak"; }

bool WriteTwinFile(const std::filesystem::path& file, std::string_view content, std::string* error) {
    std::string backupError;
    std::string mainError;
    const bool backup = WriteFileAtomic(TwinBackupName(file), content, &backupError);
    const bool main = WriteFileAtomic(file, content, &mainError);
    // error can be filled even when the result is true, because one failed copy is still reported;
    // the main file's reason wins if both failed.
    if (error) *error = !main ? mainError : !backup ? backupError : std::string();
    return main || backup;
}

// Gives zero to two entries without saying which file each came from. They can differ if one write
// failed, so the caller must check and choose.
std::vector<std::string> ReadTwinFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    std::vector<std::string> copies;
    for (const auto& path : {file, TwinBackupName(file)}) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        if (auto text = ReadWholeFile(path, nullptr, maxBytes)) copies.push_back(std::move(*text));
    }
    return copies;
}

}  // namespace engine
