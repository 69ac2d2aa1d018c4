/*
 * Keeps the settings as one JSON object in memory and rewrites the whole file after each change.
 * Construction loads the file; setters and deletions alter values_ and go through Changed, which
 * marks the object dirty and saves. The shared instance is tied to the data folder's path, so
 * Instance may replace it when that folder changes. Loading does not fail outward: a bad file is
 * logged and the object starts empty.
 */
#include "engine/storage/Settings.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

#include <memory>
#include <optional>
#include <system_error>

namespace engine {
namespace {

// Owns the shared instance; null until the first Instance call and after ReloadInstance.
std::unique_ptr<Settings>& Slot() {
    static std::unique_ptr<Settings> instance;
    return instance;
}

// The first free "<file>.bad", "<file>.bad1", ...: an earlier bad copy is never overwritten.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::error_code ec;
    // n = 0 adds no number, so the names run ".bad", ".bad1", ".bad2".
    for (int n = 0;; ++n) {
        std::filesystem::path candidate = file.string() + ".bad" + (n ? std::to_string(n) : "");
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
}

}  // namespace

// The counter is raised before use, so generations start at 1 and a cache can use 0 for "nothing
// read yet".
Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    static std::uint64_t made = 0;
    generation_ = ++made;
    Load();
}

// The path is compared on each call. When it differs the old object is destroyed, so references
// from earlier calls must not be kept across a folder change or ReloadInstance.
Settings& Settings::Instance() {
    auto& slot = Slot();
    const std::filesystem::path file = DataFolder::Get() / kFileName;
    if (!slot || slot->File() != file) slot = std::make_unique<Settings>(file);
    return *slot;
}

void Settings::ReloadInstance() { Slot().reset(); }

void Settings::Load() {
    // A write cut short by a crash leaves its temporary behind; nothing else ever reads it.
    if (const int removed = RemoveLeftoverTemps(file_))
        Log::Info("settings: removed " + std::to_string(removed) + " leftover temporary file(s)");
    std::error_code ec;
    // No file is the normal first run: values_ stays the empty object and nothing is logged.
    if (!std::filesystem::exists(file_, ec)) return;
    std::string error;
    auto text = ReadWholeFile(file_, &error, kMaxFileBytes);
    std::optional<json::Value> parsed;
    if (text) parsed = json::Parse(*text, &error);
    // Anything but an object is refused, since the getters and setters work by key; a file holding
    // just [1, 2] parses but is set aside as "not an object".
    if (parsed && parsed->is_object()) {
        values_ = std::move(*parsed);
        return;
    }
    if (parsed) error = "not an object";
    // Position and kind only: the file may hold what the player would not want in a log.
    if (const auto cut = error.find("; last read"); cut != std::string::npos) error.resize(cut);
    const std::filesystem::path aside = AsideName(file_);
    // Moving the bad file away keeps its content from being overwritten by the next save.
    std::filesystem::rename(file_, aside, ec);
    Log::Error("settings file " + file_.string() + " is " + (text ? "malformed" : "unreadable") + " (" + error +
               "); starting empty, bad file kept as " + (ec ? "nothing (move failed)" : aside.string()));
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    return json::GetString(values_, key, fallback);
}

std::int32_t Settings::GetInt(std::string_view key, std::int32_t fallback) const {
    return json::GetInt(values_, key, fallback);
}

float Settings::GetFloat(std::string_view key, float fallback) const {
    return json::GetFloat(values_, key, fallback);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    Changed();
}

void Settings::SetInt(std::string_view key, std::int32_t value) {
    values_[std::string(key)] = value;
    Changed();
}

void Settings::SetFloat(std::string_view key, float value) {
    values_[std::string(key)] = json::FromFloat(value);
    Changed();
}

bool Settings::HasKey(std::string_view key) const { return json::Find(values_, key) != nullptr; }

void Settings::DeleteKey(std::string_view key) {
    // Without this check, deleting an absent key would still rewrite the file.
    if (!HasKey(key)) return;
    values_.erase(std::string(key));
    Changed();
}

void Settings::DeleteAll() {
    values_ = json::Value::object();
    Changed();
}

// Save's result is dropped because setters have no way to report it. The new value still holds in
// memory, and dirty_ stays set so the next change or an explicit Save tries again.
void Settings::Changed() {
    dirty_ = true;
    Save();
}

bool Settings::Save() {
    if (!dirty_) return true;
    std::string error;
    if (!WriteFileAtomic(file_, json::Write(values_), &error)) {
        Log::Error("settings not saved: " + error);
        return false;
    }
    // Cleared only after a successful write; clearing it earlier would make a retry return true
    // without writing.
    dirty_ = false;
    return true;
}

}  // namespace engine
