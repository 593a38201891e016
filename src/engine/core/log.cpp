/*
 * Routes log lines to one replaceable sink kept in process-wide state beside an on/off switch and
 * a minimum level. Ordinary lines must pass both before they reach the sink, while problem lines
 * skip them. LogCapture installs itself as the sink and puts the previous sink and switch back
 * when destroyed, so nested captures must end in reverse order of creation.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

void StderrSink(LogLevel level, std::string_view text) {
    // A string_view need not end in a zero byte, so the explicit lengths bound each read.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()), LogLevelName(level).data(),
                 static_cast<int>(text.size()), text.data());
}

struct LogState {
    bool enabled = true;
    LogLevel minimum = LogLevel::Debug;
    Log::Sink sink = StderrSink;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (!Accepts(level)) return;
    // An empty sink drops the line, as calling an empty std::function would throw.
    if (State().sink) State().sink(level, text);
}

void Log::WriteProblem(LogLevel level, std::string_view text) {
    if (State().sink) State().sink(level, text);
}

bool Log::Accepts(LogLevel level) { return State().enabled && level >= State().minimum; }
void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::IsEnabled() { return State().enabled; }
void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(State().sink);
    State().sink = std::move(sink);
    return previous;
}

// The minimum level is left alone: with it at Warning, an Info line is still not captured.
LogCapture::LogCapture() : m_wasEnabled(Log::IsEnabled()) {
    m_previous = Log::SetSink([this](LogLevel level, std::string_view text) { m_lines.push_back({level, std::string(text)}); });
    Log::SetEnabled(true);
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(m_previous));
    Log::SetEnabled(m_wasEnabled);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const Line& line : m_lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int count = 0;
    for (const Line& line : m_lines) count += line.level == level ? 1 : 0;
    return count;
}

}  // namespace engine
