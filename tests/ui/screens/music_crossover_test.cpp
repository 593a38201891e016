// The music follows the screens: the menu's piece in the menus, the biome's in a match, and back.
#include "audio/audio_manager.h"
#include "config/config_sounds.h"
#include "core/persisted_keys.h"
#include "engine/audio/audio_library.h"
#include "match/game_scene_fixture.h"
#include "ui/framework/ui_controller.h"

#include <gtest/gtest.h>

namespace {

// The list is empty both when nothing plays and when there is no manager. The test therefore finds
// the menu's piece in it before it relies on an empty list.
std::vector<std::string> Playing() {
    std::vector<std::string> names;
    if (AudioManager* manager = AudioManager::Instance())
        for (const auto& clip : manager->PlayingMusic()) names.push_back(clip->name());
    return names;
}

}  // namespace

// Compares the whole list of playing pieces at each stage, so a piece that went on sounding
// beneath the new one would fail as well. The 30 frames after each change leave time for the
// switch.
TEST(MusicCrossOverTest, TheMenuPieceGivesWayToTheBiomesAndComesBack) {
    GameScene game;
    PersistedKeys::Shown_Tutorial.Set(true);
    PersistedKeys::Shown_Tutorial_Menu.Set(true);
    game.Tick(120);
    ASSERT_TRUE(UIController::TestNowShownScreen(WindowType::MainMenu));
    EXPECT_EQ(Playing(), std::vector<std::string>{"music_menu"});

    UIController::Show(WindowType::MainLevelLoading);
    game.Tick(30);
    EXPECT_TRUE(Playing().empty()) << "the menu's piece stops as the match loads";
    // The loading's length is not fixed, so the frames run one by one until the next screen is up,
    // 600 at most.
    for (int i = 0; i < 600 && !UIController::TestNowShownScreen(WindowType::PreGameplay); ++i) game.Tick(1);
    ASSERT_TRUE(UIController::TestNowShownScreen(WindowType::PreGameplay));
    UIController::Show(WindowType::Gameplay);
    game.Tick(30);
    // The expected piece is looked up from the biome this match really has, so the test holds for
    // whichever one was picked.
    const std::string biome = StaticData::SoundConfig()->GetMapSound(game.spawner().CurrentBiom())->name();
    // Were both pieces the same, the next check would pass without any change of music.
    EXPECT_NE(biome, "music_menu");
    EXPECT_EQ(Playing(), std::vector<std::string>{biome});

    UIController::Show(WindowType::MainMenu);
    game.Tick(30);
    EXPECT_EQ(Playing(), std::vector<std::string>{"music_menu"});
}
