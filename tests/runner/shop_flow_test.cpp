// The shop in the assembled game, driven by a UI script through the pointer: opened from the
// game-over screen (the test stands in for the lost match and shows that screen), the carousel
// dragged, coins won from the not-enough-coins video, a coin skin bought, then skins worn in turn.
#include "config/config_skins.h"
#include "config/static_data.h"
#include "progression/money_manager.h"
#include "runner/game_driver.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/shop_ui.h"

#include "game_in_test.h"

#include <gtest/gtest.h>

TEST(ShopFlowTest, DragBuyWithCoinsFromAVideoAndWear) {
    GameInTest game("shop_flow");
    game.Run(R"([{"until": "MainMenu", "timeout": 20}])");
    const auto skins = StaticData::Skins();
    ASSERT_TRUE(skins);
    ASSERT_EQ(MoneyManager::Currency(), 0);
    UIController::Show(WindowType::GameOver);
    game.Run(R"([{"until": "GameOver", "timeout": 5}, {"wait": 0.5}, {"tap": "GameOver/ButtonShop"},
                 {"until": "MainAvatarSelect", "timeout": 5}])");
    auto* shop = dynamic_cast<ShopUI*>(UIController::GetScreenByWindowType(WindowType::MainAvatarSelect));
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->DisplayedSkinId(), 0) << "the skin worn";

    // A drag to the left of two fifths of the screen: the next skin, the first coin skin.
    game.Run(R"([{"drag": {"from": [0.7, 0.5], "to": [0.3, 0.5], "seconds": 0.4}}, {"wait": 0.5}])");
    ASSERT_EQ(shop->DisplayedSkinId(), 1);
    const std::int32_t price = skins->GetItem(1).coinsPrice;

    // No coins: buying offers coins for a video, which is watched to its end.
    game.Run(R"([{"tap": "MainAvatarSelect/Buttons/BuyOk"}, {"wait": 0.5}, {"tap": "AdsDialog/Panel/ButtonYes"},
                 {"wait": 5.5}, {"tap": "HouseAdvert/Panel/ButtonClose"}, {"wait": 0.5}])");
    ASSERT_GE(MoneyManager::Currency(), price) << "the video paid the coins";
    EXPECT_FALSE(skins->IsItemAvailable(1)) << "the video bought nothing";
    const std::int32_t balance = MoneyManager::Currency();

    game.Run(R"([{"expect": "MainAvatarSelect"}, {"tap": "MainAvatarSelect/Buttons/BuyOk"}, {"wait": 0.5}])");
    EXPECT_TRUE(skins->IsItemAvailable(1));
    EXPECT_EQ(skins->AppliedItemIndex(), 1) << "a skin bought is worn";
    EXPECT_EQ(MoneyManager::Currency(), balance - price);

    // Back to the classic look, then the new one again.
    game.Run(R"([{"drag": {"from": [0.3, 0.5], "to": [0.7, 0.5], "seconds": 0.4}}, {"wait": 0.5},
                 {"tap": "MainAvatarSelect/Buttons/BuyOk"}, {"wait": 0.3}])");
    EXPECT_EQ(shop->DisplayedSkinId(), 0);
    EXPECT_EQ(skins->AppliedItemIndex(), 0);
    game.Run(R"([{"tap": "MainAvatarSelect/Buttons/ButtonNext"}, {"tap": "MainAvatarSelect/Buttons/BuyOk"},
                 {"wait": 0.3}, {"tap": "MainAvatarSelect/ButtonBack"}, {"until": "GameOver", "timeout": 5}])");
    EXPECT_EQ(skins->AppliedItemIndex(), 1);
}
