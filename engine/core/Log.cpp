#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    LogLevel minLevel = LogLevel::Info;
    Log::Sink sink;
    LogCapture* capture = nullptr;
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
    if (!s.enabled || level < s.minLevel) return;
    if (s.sink) {
        s.sink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }
bool Log::Writes(LogLevel level) { return State().enabled && level >= State().minLevel; }
void Log::SetMinLevel(LogLevel level) { State().minLevel = level; }
void Log::SetSink(Sink sink) { State().sink = std::move(sink); }

LogCapture::LogCapture() : previous_(State().capture) {
    State().capture = this;
    Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    State().capture = previous_;
    if (previous_) {
        LogCapture* prev = previous_;
        Log::SetSink([prev](LogLevel, std::string_view line) { prev->lines_.emplace_back(line); });
    } else {
        Log::SetSink({});
    }
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
