#pragma once
// Files of the data folder, named relative to it: the save store's only way to the disk.
#include <optional>
#include <string>
#include <string_view>

namespace zk {

class FileTool {
public:
    // The current data folder with a trailing '/'.
    static std::string RootPath();
    static bool IsFileExists(std::string_view fileName);
    // The first line (without its line end) when `onlyreadline`, else the whole text. Errors are
    // logged with their reason and give nothing.
    static std::optional<std::string> ReadFile(std::string_view fileName, bool onlyreadline);
    // Replaces the file with `info` and one line feed, atomically, private to the user. False
    // (logged) when it cannot be written; the old file then stays as it was.
    static bool createORwriteFile(std::string_view fileName, std::string_view info);
};

}  // namespace zk
