#pragma once
// What the result screens share: a banner zone, the buttons that become usable one after the
// other once the screen is shown (so a finger still on the glass from play does not press one),
// the attention blink of the main button, and the interstitial that leaving a result screen may
// show, unless a rewarded video was already watched on this showing.
#include "ui/framework/ui_screen.h"

#include "engine/scene/routine.h"
#include "services/ads_controller.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class ResultScreen : public Common::UI::UIScreen {
public:
    static constexpr float BUTTON_ANIM_PERIOD = 0.1f;
    static constexpr float BLINK_DELAY_MIN = 1.0f;
    static constexpr float BLINK_DELAY_MAX = 2.0f;

    engine::Ref<engine::ui::RectTransform> bannerZone;
    std::vector<engine::Ref<engine::ui::Button>> topDownButtons;
    /// The button that blinks for attention.
    engine::Ref<engine::Transform> blinkOnButton;
    engine::Ref<engine::ui::Text> textTitle;
    engine::Ref<engine::ui::Text> textDetails;
    engine::Ref<engine::ui::Text> textCoins;
    engine::Ref<engine::ui::Button> buttonMain;
    engine::Ref<engine::ui::Button> buttonMenu;

    bool _isRewardedAdsShowed = false;

    /// Back to the main menu, with its skin offer and the leaving interstitial.
    void ButtonMenu();
    void FitBannerByUnits(float height) override { FitZone(bannerZone.Get(), height); }
    void Start() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

    bool IsBlinking() const { return m_blinkRoutine != 0; }

protected:
    virtual void MainAction() = 0;
    /// Leaving for the menu may show an interstitial (not after a lost match).
    bool menuShowsAdvert = true;
    /// The match's work is done only when the screen follows play (or the victory moment), so
    /// coming back from another screen awards nothing twice.
    static bool ReachedFromMatch();
    /// Loads the next match (the loading screen runs game time again).
    static void PlayAgain();
    /// The leaving interstitial, unless a rewarded video was watched on this showing.
    void ShowFullscreenAds(AdsController::AdsEvent adsEvent);
    void SetButtonsUsable(bool usable);
    /// Button i becomes usable at startDelay + i x BUTTON_ANIM_PERIOD of real time.
    void MakeButtonsUsableTopDown(float startDelay = 0.0f);
    void StartBlinking();
    void StopBlinking();
    /// While this holds the blink goes on; once it fails the blinking ends for good.
    virtual bool KeepBlinking() const;
    void SetTexts(const std::string& title, const std::string& details);
    /// The coin balance after the match.
    void ShowCoins();
    /// A score of battle royale or time mode: the achievement and the daily quest.
    static void AddScore(std::int32_t score);

private:
    engine::Routine Blink();
    engine::RoutineId m_blinkRoutine = 0;
};
