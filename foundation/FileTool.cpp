/*
 * Reads and writes whole files under the data folder, asking for that folder again on every call
 * so no path is kept between calls. Failures are logged here and reach the caller as nothing or
 * false.
 */
#include "foundation/FileTool.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

#include <system_error>

namespace zk {

std::string FileTool::RootPath() {
    std::string root = engine::DataFolder::Get().string();
    if (root.empty() || root.back() != '/') root += '/';
    return root;
}

bool FileTool::IsFileExists(std::string_view fileName) {
    std::error_code ec;
    return std::filesystem::exists(RootPath() + std::string(fileName), ec);
}

std::optional<std::string> FileTool::ReadFile(std::string_view fileName, bool onlyreadline) {
    std::string error;
    auto text = engine::ReadWholeFile(RootPath() + std::string(fileName), &error);
    if (!text) {
        engine::Log::Error("FileTool.ReadFile: " + error);
        return std::nullopt;
    }
    if (onlyreadline) {
        // The whole file is read before the cut. "abc\r\ndef" gives "abc"; an empty first line
        // gives an empty string, which differs from the nothing of a failed read.
        const auto end = text->find_first_of("\r\n");
        if (end != std::string::npos) text->resize(end);
    }
    return text;
}

bool FileTool::createORwriteFile(std::string_view fileName, std::string_view info) {
    std::string content(info);
    content += '\n';
    std::string error;
    if (!engine::WriteFileAtomic(RootPath() + std::string(fileName), content, &error)) {
        engine::Log::Error("FileTool.createORwriteFile: " + error);
        return false;
    }
    return true;
}

}  // namespace zk
