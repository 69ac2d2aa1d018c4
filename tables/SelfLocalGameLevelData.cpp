/*
 * Loads the local level override from a folder, first creating a file that holds just the header
 * line if none is there. Both constructors go through Load, and lookups then use the parsed text.
 */
#include "tables/SelfLocalGameLevelData.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

namespace zk {

SelfLocalGameLevelData::SelfLocalGameLevelData() { Load(engine::DataFolder::Get()); }

SelfLocalGameLevelData::SelfLocalGameLevelData(const std::filesystem::path& folder) { Load(folder); }

void SelfLocalGameLevelData::Load(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // Set before any file access, so the path is known even when loading fails.
    FileName = file.string();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        std::string error;
        // A failed write does not stop the load: the read below still runs, logs its own error and
        // returns with no table parsed.
        if (!engine::WriteFileAtomic(file, std::string(kHeader) + "\r\n", &error)) {
            engine::Log::Error("Cannot create " + file.string() + ": " + error);
        }
    }
    std::string error;
    std::optional<std::string> text = engine::ReadWholeFile(file, &error);
    if (!text) {
        engine::Log::Error("Cannot read " + file.string() + ": " + error);
        return;
    }
    InitDataFromText(file.string(), *text);
}

// Goes to FindCell directly and turns its null into the shared MissingText(), so the returned
// reference is valid for absent cells too.
const std::string& SelfLocalGameLevelData::GetProperty(std::string_view name, std::string_view id) const {
    const std::string* cell = FindCell(name, id);
    return cell ? *cell : MissingText();
}

// A row that has an id but a blank Content counts as absent.
bool SelfLocalGameLevelData::IsIDExist(int id) const { return !GetContent(id).empty(); }

}  // namespace zk
