#pragma once
// The game's own text tables from data/, read in a scene of their own; each test sets the
// device language it reads them in.
#include "engine/assets/resources.h"
#include "engine/scene/scene.h"
#include "localisation/k_text_source.h"

#include <gtest/gtest.h>

#include <filesystem>

class GameTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldRoot = engine::Resources::Root();
        engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
        scene.MakeActive();
    }
    void TearDown() override {
        KTools::KTextSource::SetSystemLanguageProvider(nullptr);
        engine::Resources::SetRoot(m_oldRoot);
    }
    engine::Scene scene;
    std::filesystem::path m_oldRoot;
};
