/*
 * Shows a lost match and decides whether another may start. BeforeShow fills in the portrait, the
 * menu pig, the texts and the coins while the buttons are locked, and AfterShow releases them.
 * Restarting depends on Lives: with one available the match is played again, otherwise a rewarded
 * video is offered and the player stays here.
 */
#include "ui/screens/game_over_ui.h"

#include "config/static_data.h"
#include "core/persisted_keys.h"
#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "match/food_spawner.h"
#include "progression/lives.h"
#include "ui/screens/menu_pig.h"
#include "ui/screens/pig_icons.h"
#include "services/rewarded_ads.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

#include <algorithm>

using Common::UI::ShowHideEvent;

void GameOverUI::ButtonRestart() {
    Lives* lives = Lives::Instance();
    // A missing Lives object counts as having lives, so a restart is not blocked by it.
    if (!lives || lives->Available() > 0) {
        // The lose interstitial comes once per lost match: here only when the continue was used
        // (otherwise the continue offer already raised it).
        if (DidPlayerUseTheResurrection)
            if (AdsController* ads = AdsController::Instance()) ads->ShowEvent(AdsController::AdsEvent::Lose);
        PlayAgain();
        return;
    }
    ReconnectToEscape();
    // No life left: asked first, a video brings the next life at once, as if its countdown had run out.
    RewardedAds::ShowDialog(RewardedAds::AdsCase::ExtraLife, [] {
        // Lives is looked up again because this runs later, when the video has been watched. It
        // only grants the life; the player still has to press restart.
        if (Lives* l = Lives::Instance()) l->FastForwardTimer();
    }, "ads_dialog_extra_life");
}

void GameOverUI::Start() {
    ResultScreen::Start();
    engine::Ref<GameOverUI> self(this);
    Screens::OnClick(buttonShop, [self] { if (self) self->ButtonShop(); });
}

void GameOverUI::ButtonShop() { UIController::Show(WindowType::MainAvatarSelect); }

void GameOverUI::CustomReactions(ShowHideEvent event) {
    ResultScreen::CustomReactions(event);
    if (event == ShowHideEvent::BeforeShow) {
        SetButtonsUsable(false);
        FoodSpawner* spawner = FoodSpawner::Instance();
        // Without a spawner the pig is shown at stage 0. The same stage picks the portrait and the
        // menu pig, so the two match.
        const std::int32_t stage = spawner ? spawner->PlayerPigLevel() : 0;
        if (engine::ui::Image* pig = imagePig.Get())
            pig->SetSprite(engine::ui::SpriteLibrary::Find(PigIcons::SpriteName(stage)));
        MenuPig::Show(stage, MenuPig::AppliedSkin(), Renderings::State::Regret);
        SetTexts(Screens::LocalText("result_defeat"), Screens::LocalText("endbr_eaten"));
        ShowCoins();
    } else if (event == ShowHideEvent::AfterShow) {
        // Undoes the lock set in BeforeShow; without this step the buttons would stay unusable.
        MakeButtonsUsableTopDown();
    }
}

void GameOverUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ResultScreen::Load(r, ctx);
    ctx.Reference(r, "imagePig", imagePig);
    ctx.Reference(r, "buttonShop", buttonShop);
}
