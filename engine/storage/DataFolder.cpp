/*
 * Chooses the one folder that saved data goes to and keeps it in a process-wide optional. Resolve
 * only computes a path from the option and the environment; Set checks or creates the folder and
 * stores it; Init joins the two. Get runs Init by itself when nothing was set, so an explicit
 * folder has to be set before the first Get. The environment lookup can be passed in, which lets
 * Resolve run without the real environment.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kAppFolder = "zephon-kart";

// Empty until Set succeeds or Get falls back; Clear empties it again.
std::optional<std::filesystem::path>& Current() {
    static std::optional<std::filesystem::path> current;
    return current;
}

std::optional<std::string> SystemEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> NonEmpty(const DataFolder::EnvLookup& env, const char* name) {
    auto value = env(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

// The password database covers processes started without HOME; the working directory is the last
// resort.
std::filesystem::path HomeFolder(const DataFolder::EnvLookup& env) {
    if (auto home = NonEmpty(env, "HOME")) return *home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    std::error_code ec;
    return std::filesystem::current_path(ec);
}

// Why `path` (or the first part of it that exists) cannot be a folder; empty when nothing is in
// the way and the folder can simply be created.
std::string WhatIsInTheWay(const std::filesystem::path& path) {
    std::error_code ec;
    // Walks from the full path towards the root until something exists. For "/a/b/c" where "/a" is
    // a plain file, c and b are passed over and the answer is "/a is a file, not a folder".
    for (std::filesystem::path part = path; !part.empty(); part = part.parent_path()) {
        // symlink_status does not follow links, so a dangling link is reported as a link instead
        // of passing for a missing folder.
        const auto status = std::filesystem::symlink_status(part, ec);
        if (ec || status.type() == std::filesystem::file_type::not_found) {
            // The root is its own parent, so without this stop the loop would not end; a relative
            // path ends by becoming empty.
            if (part == part.parent_path()) break;
            continue;
        }
        // The message built in Set already names the full path, so "it" is enough when that path
        // itself is the obstacle.
        const std::string name = part == path ? std::string("it") : part.string();
        if (status.type() == std::filesystem::file_type::symlink) {
            const std::string link = name + " is a link to " + std::filesystem::read_symlink(part, ec).string();
            if (!std::filesystem::exists(part, ec)) return link + ", which does not exist";
            return std::filesystem::is_directory(part, ec) ? std::string() : link + ", which is not a folder";
        }
        if (status.type() != std::filesystem::file_type::directory) return name + " is a file, not a folder";
        return {};
    }
    return {};
}

}  // namespace

// An explicit folder or ZK_DATA_DIR is used exactly as given, while the shared locations get
// kAppFolder appended: XDG_DATA_HOME=/srv/data gives /srv/data/zephon-kart.
std::filesystem::path DataFolder::Resolve(std::optional<std::string_view> explicitDir, const EnvLookup& envIn) {
    const EnvLookup env = envIn ? envIn : EnvLookup(SystemEnv);
    if (explicitDir && !explicitDir->empty()) return std::filesystem::path(*explicitDir);
    if (auto dir = NonEmpty(env, "ZK_DATA_DIR")) return *dir;
    if (auto xdg = NonEmpty(env, "XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / kAppFolder;
    return HomeFolder(env) / ".local" / "share" / kAppFolder;
}

bool DataFolder::Init(std::optional<std::string_view> explicitDir, std::string* error) {
    return Set(Resolve(explicitDir), error);
}

// An existing folder is accepted with its permissions untouched; only one created here is made
// private. On failure the previous current folder stays in force.
bool DataFolder::Set(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    const bool existed = std::filesystem::is_directory(path, ec);
    if (!existed) {
        // "File exists" from the system would not say which thing is in the way, or why.
        std::string inTheWay = WhatIsInTheWay(path);
        if (inTheWay.empty()) {
            std::filesystem::create_directories(path, ec);
            if (ec) inTheWay = ec.message();
        }
        if (!inTheWay.empty()) {
            const std::string why = "cannot create data folder " + path.string() + ": " + inTheWay;
            Log::Error(why);
            if (error) *error = why;
            return false;
        }
        // Saves and settings are the player's own business.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
    }
    Current() = path;
    return true;
}

// The reference points into the shared optional: a later Set changes what it shows and Clear ends
// its life, so copy the path to keep it.
const std::filesystem::path& DataFolder::Get() {
    if (!Current()) {
        std::string error;
        // The resolved path is stored even though it could not be created, so later calls return
        // it without trying and logging again.
        if (!Init(std::nullopt, &error)) Current() = Resolve();  // later writes will report their own failure
    }
    return *Current();
}

bool DataFolder::IsSet() { return Current().has_value(); }

void DataFolder::Clear() { Current().reset(); }

}  // namespace engine
