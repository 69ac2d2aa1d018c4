#pragma once
// The stored settings: a private key-value store of strings, integers and floats kept in
// settings.json of the data folder (mode 0600). Every change is written through at once.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace engine {

class Settings {
public:
    static constexpr const char* kFileName = "settings.json";
    // A settings file larger than this is not ours: it is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    // Reads `file` if present. A malformed file is moved aside (never deleted) and logged.
    explicit Settings(std::filesystem::path file);

    // The settings of the current data folder; rebinds when the folder changes.
    static Settings& Instance();
    // Drops the in-memory copy so the next Instance() reads the file again, as a new run would.
    static void ReloadInstance();

    // Getters give `fallback` for a missing key or a value of another kind. A float getter also
    // takes an integer, because a whole float is stored without its point.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file if anything changed since the last write; false (logged) on failure.
    bool Save();

    const std::filesystem::path& File() const { return file_; }
    // Different for every Settings ever made: tells a cache that the file was read again.
    std::uint64_t Generation() const { return generation_; }

private:
    void Load();
    void Changed();

    std::filesystem::path file_;
    json::Value values_ = json::Value::object();
    bool dirty_ = false;
    std::uint64_t generation_;
};

}  // namespace engine
