#pragma once
// One line per event, with a level; switched off on devices, captured in tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    static void SetEnabled(bool enabled);
    static bool Enabled();
    // True when a line of this level goes anywhere: a message pieced together only for the log
    // need not be made otherwise.
    static bool Writes(LogLevel level);
    static void SetMinLevel(LogLevel level);
    // Replaces where lines go (default: stderr). An empty sink restores the default.
    static void SetSink(Sink sink);
};

// Collects log lines while alive, in place of writing them: tests check that one clear line was
// written, and code that may hold lines back writes them on itself afterwards.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string text;
        bool operator==(const Entry&) const = default;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() {
        lines_.clear();
        entries_.clear();
    }

private:
    std::vector<std::string> lines_;
    std::vector<Entry> entries_;
    Log::Sink previousSink_;
};

}  // namespace engine
