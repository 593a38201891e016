#pragma once
// The main menu, the hub of the game: the nickname, the selected mode and its play button, the
// lives (in Classic), the coins, the hourly bonus chest, the daily quests with their badge, the
// shop, the mode selection, the settings and the game service's buttons.
#include "engine/core/event.h"
#include "ui/framework/ui_screen.h"
#include "ui/framework/window_roles.h"
#include "ui/screens/bonus_chest.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class AudioComponent;

class MainMenuUI final : public Common::UI::UIScreen, public IMenuPopupCheck {
public:
    static constexpr const char* kTypeName = "MainMenuUI";
    /// Localisation key of the name field's text while no nickname is saved.
    static constexpr const char* CODE_ENTER_NAME = "main_enter_name";

    engine::Ref<engine::ui::RectTransform> bannerZone;
    engine::Ref<engine::ui::RectTransform> overlayBannerZone;
    std::vector<engine::Ref<engine::ui::Button>> topDownButtons;

    engine::Ref<engine::GameObject> groupLives;
    engine::Ref<engine::ui::Text> timerText;
    std::vector<engine::Ref<engine::ui::Image>> heartImages;
    std::string heartAvailable = "heart";
    std::string heartNotAvailable = "heart_empty";
    /// Seconds: the last heart grows in this long, the first in five times this.
    float timeDisplayHeart = 0.08f;

    engine::Ref<engine::ui::InputField> inputNickname;
    engine::Ref<engine::ui::Text> selectedModeLabel;
    engine::Ref<engine::ui::Text> completedQuestLabel;
    engine::Ref<engine::GameObject> completedQuestObject;
    engine::Ref<engine::ui::Text> coinsText;

    /// The chest: its touch area, the drawing the looks animate, the lid, the glow of a ready
    /// chest and the countdown under it.
    engine::Ref<engine::ui::Button> graphicBonusChest;
    engine::Ref<engine::ui::RectTransform> chestArt;
    engine::Ref<engine::ui::RectTransform> chestLid;
    engine::Ref<engine::ui::Image> chestGlow;
    engine::Ref<engine::ui::Text> chestTimerText;
    engine::Ref<AudioComponent> soundChestLocked;
    engine::Ref<AudioComponent> soundChestOpened;

    engine::Ref<engine::GameObject> groupRating;
    engine::Ref<engine::GameObject> groupSignIn;

    engine::Ref<engine::ui::Button> buttonPlay;
    engine::Ref<engine::ui::Button> buttonSelectMode;
    engine::Ref<engine::ui::Button> buttonShop;
    engine::Ref<engine::ui::Button> buttonSettings;
    engine::Ref<engine::ui::Button> buttonShowQuests;
    engine::Ref<engine::ui::Button> buttonRating;
    engine::Ref<engine::ui::Button> buttonShowAch;
    engine::Ref<engine::ui::Button> buttonSignIn;
    engine::Ref<engine::ui::Button> buttonCrossPromo;
    /// Quits through the exit question, as the back key does (desktop players have no back key).
    engine::Ref<engine::ui::Button> buttonExit;

    void ButtonPlay();
    void ButtonSelectMode();
    void ButtonShop();
    void ButtonSettings();
    void ButtonShowQuests();
    void ButtonBonusChest();
    void ButtonRating();
    void ButtonShowAch();
    void ButtonSignIn();
    void ButtonCrossPromo();
    void Escape();
    /// Back from a match: offers the first video skin not yet won, shown on the menu pig; else
    /// the notice of what is new, once after an update.
    void CheckPopups() override;
    void FitBannerByUnits(float height) override;

    /// Classic with no life left: a video for the next life, asked first; no match starts.
    static void OfferExtraLife();
    /// mm:ss, or nothing at 0.
    static std::string TimerText(std::int32_t seconds);

    BonusChest& chest() { return m_chest; }

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void ShowMode();
    void ShowLives();
    void ShowQuestBadge();
    void ShowSignIn(bool signedIn);
    void ShowChestTimer();
    void ShowChestLook(BonusChest::Look look);
    void TakeNickname();

    BonusChest m_chest;
    std::int32_t m_shownChestTimer = -1;
    /// Where the closed lid sits; the open look lifts it from there.
    std::optional<float> m_lidRestY;
    std::optional<bool> m_shownSignIn;
    engine::Subscription m_languageChanged;
    engine::Subscription m_livesChanged;
    engine::Subscription m_livesTimer;
    engine::Subscription m_signedIn;
};
