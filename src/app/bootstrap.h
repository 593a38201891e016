#pragma once
// Start-up of the application: data folder, logging, random seed, component registration, the
// window (or none), the build scenes, then the frame loop.
#include "app/command_line.h"

#include <filesystem>

/// Where the designer data lives: $GOBBLEHOG_DATA when set, else data/ next to the build tree.
std::filesystem::path FindDataFolder();

/// Runs the application; returns the process exit code.
int RunApp(const AppOptions& options);
