// The skin offer and the new-skin bar in the assembled game: the test stands in for the main
// menu's choice of popup and opens the offer; everything after is pressed as a player would.
#include "config/config_skins.h"
#include "config/static_data.h"
#include "core/time_utility.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/runtime.h"
#include "backends/null/null_window.h"
#include "runner/game_components.h"
#include "runner/game_driver.h"
#include "runner/ui_script.h"
#include "ui/framework/ui_controller.h"

#include "game_in_test.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(SkinOfferTest, AWatchedVideoUnlocksAndAppliesTheSkinAndTheBarHidesItselfWhilePaused) {
    GameInTest game("skin_offer");
    GameDriver& driver = *game.driver;
    const auto run = [&game](const char* script) { game.Run(script); };
    run(R"([{"until": "MainMenu", "timeout": 20}])");
    const auto skins = StaticData::Skins();
    ASSERT_TRUE(skins);
    const std::int32_t offered = skins->GetFirstAvailableSkinIndex(ConfigSkins::LockType::Ads);
    ASSERT_GE(offered, 0);
    UIController::Show(WindowType::SkinUnlockForAds);
    // The watch button waits a moment before it can be pressed.
    run(R"([{"until": "SkinUnlockForAds", "timeout": 5}])");
    EXPECT_FALSE(driver.CanPress("SkinUnlockForAds/Panel/ButtonWatch"));
    // The video is the house advert: watched to its end and closed.
    run(R"([{"wait": 2}, {"tap": "SkinUnlockForAds/Panel/ButtonWatch"}, {"wait": 5.5},
            {"tap": "HouseAdvert/Panel/ButtonClose"}])");
    // Game time stopped (as a pause does): the bar still goes after delay + speed of real time.
    TimeUtility::Stop();
    double shownAt = -1.0, goneAt = -1.0;
    for (int frame = 0; frame < 600 && goneAt < 0.0; ++frame) {
        driver.Step();
        const bool shown = UIController::TestNowShown(WindowType::SkinUnlockedBar);
        if (shown && shownAt < 0.0) shownAt = engine::Time::realtimeSinceStartupAsDouble();
        if (!shown && shownAt >= 0.0) goneAt = engine::Time::realtimeSinceStartupAsDouble();
    }
    ASSERT_GE(shownAt, 0.0) << "the bar announces the skin";
    EXPECT_NEAR(goneAt - shownAt, 2.4, 0.05);
    EXPECT_TRUE(skins->IsItemAvailable(offered));
    EXPECT_EQ(skins->AppliedItemIndex(), offered);
    EXPECT_FALSE(UIController::TestNowShown(WindowType::SkinUnlockForAds));
    EXPECT_EQ(GameDriver::Top(), WindowType::MainMenu);
    TimeUtility::Play();
}
