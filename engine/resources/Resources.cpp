/*
 * Resolves resource names without extension to files below one assets root and reads them whole.
 * The root sits in a process-wide state that Root() fills by searching on first use, and that
 * SetRoot and ResetRoot overwrite. Find checks the name before it touches the disk, then tries the
 * extensions in turn. Exists and LoadText both go through Find, but only LoadText logs. No text is
 * cached here, so each load reads the file again.
 */
#include "engine/resources/Resources.h"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

#ifndef ZK_SOURCE_ASSETS
#define ZK_SOURCE_ASSETS "assets"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

// The order is the precedence: with both x.csv and x.json present, the name "x" gives the CSV
// file.
constexpr std::array<std::string_view, 3> kExtensions{".csv", ".json", ".txt"};

struct RootState {
    fs::path root;
    bool resolved = false;
};

RootState& State() {
    static RootState state;
    return state;
}

bool IsDirectory(const fs::path& p) {
    // With an error code, a missing or unreadable path counts as no directory instead of throwing.
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// For an executable /opt/game/bin/app this tries /opt/game/bin/assets, then /opt/game/assets.
// Where the link cannot be read, or neither folder exists, the compiled-in path is the answer,
// without a check that it exists.
fs::path SearchRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        for (const fs::path& candidate : {dir / "assets", dir.parent_path() / "assets"}) {
            if (IsDirectory(candidate)) return candidate;
        }
    }
    return fs::path(ZK_SOURCE_ASSETS);
}

}  // namespace

void Resources::SetRoot(const fs::path& root) {
    State().root = root;
    State().resolved = true;
}

void Resources::ResetRoot() {
    State().root.clear();
    State().resolved = false;
}

const fs::path& Resources::Root() {
    RootState& state = State();
    if (!state.resolved) {
        state.root = SearchRoot();
        state.resolved = true;
    }
    return state.root;
}

bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        return false;
    }
    // Reject any ".." path component; "a..b" is a harmless file name.
    size_t start = 0;
    // "a/../b" is cut into "a", ".." and "b" and fails at the second. With no further slash, end
    // is the size, so start moves past it and the loop ends.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Resources::Find(std::string_view name) {
    if (!IsSafeName(name)) return std::nullopt;
    const fs::path base = Root() / fs::path(std::string(name));
    for (std::string_view ext : kExtensions) {
        fs::path candidate = base;
        // Appends to the file name and keeps its dots: "Level.v2" becomes "Level.v2.csv", where
        // replace_extension would drop ".v2".
        candidate += ext;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view name) { return Find(name).has_value(); }

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (!IsSafeName(name)) {
        Log::Error("Resource name rejected (must stay inside the assets folder): \"" +
                   std::string(name) + "\"");
        return std::nullopt;
    }
    std::optional<fs::path> path = Find(name);
    if (!path) {
        Log::Error("Resource not found: " + std::string(name) + " (looked in " + Root().string() +
                   " for .csv, .json, .txt)");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::Error("Resource could not be opened: " + path->string());
        return std::nullopt;
    }
    // In one read where the size is known; character by character costs more than the parse.
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size >= 0 && in) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), size);
        // If the file shrank since it was measured, this cuts the unread tail. The short read also
        // sets the fail bit, so the append below is skipped.
        text.resize(static_cast<std::size_t>(in.gcount()));
        // A file that grew meanwhile: the rest as it comes.
        if (in) text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        // A failed tellg or seekg leaves the fail bit set, and reading would give nothing until it
        // is cleared.
        in.clear();
        in.seekg(0, std::ios::beg);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad()) {
        Log::Error("Resource could not be read: " + path->string());
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
