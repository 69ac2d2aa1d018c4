#pragma once
// Where the game keeps what it writes (settings, saves): one folder per user, chosen once per run.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

    // The folder to use: `explicitDir` (the --data-dir option) if given, else $ZK_DATA_DIR, else
    // $XDG_DATA_HOME/zephon-kart, else ~/.local/share/zephon-kart. Empty values count as unset, and
    // a relative XDG_DATA_HOME is ignored as the XDG rules say. Creates nothing.
    static std::filesystem::path Resolve(std::optional<std::string_view> explicitDir = std::nullopt,
                                         const EnvLookup& env = {});
    // Resolves, creates (private to the user) and makes it current. False, with a reason, if the
    // folder cannot be created.
    static bool Init(std::optional<std::string_view> explicitDir = std::nullopt, std::string* error = nullptr);

    // Makes `path` the current folder, creating it if needed.
    static bool Set(const std::filesystem::path& path, std::string* error = nullptr);
    // The current folder; resolved from the environment on first use if nothing was set.
    static const std::filesystem::path& Get();
    static bool IsSet();
    // Forgets the current folder (tests).
    static void Clear();
};

}  // namespace engine
