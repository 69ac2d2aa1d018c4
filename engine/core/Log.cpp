/*
 * Filters log lines by a switch and a minimum level, then hands them to the installed sink or to
 * stderr. All of it shares one process-wide LogState, and LogCapture works by swapping that
 * state's sink for its own lifetime.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    LogLevel minLevel = LogLevel::Info;
    Log::Sink sink;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // Runs before the sink is chosen, so a capture also misses lines that are disabled or below
    // the minimum level.
    if (!s.enabled || level < s.minLevel) return;
    if (s.sink) {
        s.sink(level, message);
        return;
    }
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }
bool Log::Writes(LogLevel level) { return State().enabled && level >= State().minLevel; }
void Log::SetMinLevel(LogLevel level) { State().minLevel = level; }
void Log::SetSink(Sink sink) { State().sink = std::move(sink); }

// The old sink is copied before SetSink replaces it; nested captures must therefore end in reverse
// order.
LogCapture::LogCapture() : previousSink_(State().sink) {
    Log::SetSink([this](LogLevel level, std::string_view line) {
        lines_.emplace_back(line);
        entries_.push_back({level, std::string(line)});
    });
}

LogCapture::~LogCapture() {
    // An outer capture, or the sink set before, takes the lines again.
    State().sink = std::move(previousSink_);
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
