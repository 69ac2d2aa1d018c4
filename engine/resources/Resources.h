#pragma once
// Text resources shipped in the assets folder, named without extension ("Data/LevelData").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // Uses this folder as the assets root (the --assets option, or a test fixture folder).
    static void SetRoot(const std::filesystem::path& root);
    // Forgets an explicit root; the next use searches again.
    static void ResetRoot();
    // The explicit root if set; else assets/ next to the executable or one level up; else the
    // source tree's assets folder.
    static const std::filesystem::path& Root();

    // The text of "<root>/<name>.csv", ".json" or ".txt" (first found). A missing or rejected
    // name logs one line naming it and gives nothing.
    static std::optional<std::string> LoadText(std::string_view name);
    // Whether LoadText would find the resource; logs nothing.
    static bool Exists(std::string_view name);
    // The file a name resolves to, if any; logs nothing.
    static std::optional<std::filesystem::path> Find(std::string_view name);

    // A name is relative, non-empty and cannot climb out of the root.
    static bool IsSafeName(std::string_view name);
};

}  // namespace engine
