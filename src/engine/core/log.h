#pragma once
// The engine's switchable logger. The shipped game turns it off at start-up; development
// builds and tests keep it on. Tests capture lines with LogCapture instead of printing them.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

std::string_view LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);

    template <class... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) { Emit(LogLevel::Debug, f, std::forward<Args>(args)...); }
    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) { Emit(LogLevel::Info, f, std::forward<Args>(args)...); }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) { Emit(LogLevel::Warning, f, std::forward<Args>(args)...); }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) { Emit(LogLevel::Error, f, std::forward<Args>(args)...); }

    /// Bad content and unreadable player files: written at the given level even when the log is
    /// disabled or set above it, since whoever runs the game must learn which file and field to fix.
    template <class... Args>
    static void Problem(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
        WriteProblem(level, fmt::format(f, std::forward<Args>(args)...));
    }
    static void WriteProblem(LogLevel level, std::string_view text);

    /// When disabled nothing but problems reaches any sink (the shipped game's default).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    /// Lines below this level are dropped.
    static void SetMinimumLevel(LogLevel level);
    /// Replaces the sink (stderr by default). Returns the previous one.
    static Sink SetSink(Sink sink);

private:
    template <class... Args>
    static void Emit(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
        if (!Accepts(level)) return;
        Write(level, fmt::format(f, std::forward<Args>(args)...));
    }
    static bool Accepts(LogLevel level);
};

/// Collects every line written while it lives (and keeps them off stderr), enabling the log
/// for its lifetime. Tests use it to assert on log lines and to silence the ones they expect.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return m_lines; }
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    Log::Sink m_previous;
    bool m_wasEnabled;
};

}  // namespace engine
