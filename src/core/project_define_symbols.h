#pragma once
#include <string_view>

/// Build-wide switches. The shipped game runs with the logger off; the app turns it off at start
/// unless --verbose asks for the development log.
class ProjectDefineSymbols {
public:
    static constexpr bool IsEditor = false;
    /// Switches the engine's logger off.
    static void DisableRuntimeLogs();
    /// Development notes; nothing in the shipped game.
    static void LogInfo(std::string_view /*text*/) {}
};
