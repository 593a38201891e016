/*
 * Redirects global file and settings state for the lifetime of one object, and undoes it on
 * destruction before deleting the folder.
 */
#pragma once
// A fresh private data folder per test, with the settings store pointed at it.
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

class TempDataFolder {
public:
    TempDataFolder() {
        char pattern[] = "/tmp/gobblehog-core-XXXXXX";
        if (!mkdtemp(pattern)) ADD_FAILURE() << "mkdtemp failed";
        m_path = pattern;
        engine::Files::SetDataFolder(m_path);
        engine::Prefs::SetFile({});
    }
    ~TempDataFolder() {
        // The failure switch is global, so it is cleared here even if the test ended early on a
        // failed assertion.
        engine::Files::SimulateWriteFailure(false);
        engine::Prefs::Reset();
        engine::Files::SetDataFolder({});
        std::filesystem::remove_all(m_path);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
