#pragma once
// The main menu, in its plain first form: play the selected mode, switch between the three
// modes, open the settings, quit. (The full menu, with the shop, quests, lives and the chest,
// replaces it.)
#include "engine/core/event.h"
#include "ui/framework/ui_screen.h"
#include "ui/framework/window_roles.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

class MainMenuUI final : public Common::UI::UIScreen, public IMenuPopupCheck {
public:
    static constexpr const char* kTypeName = "MainMenuUI";

    engine::Ref<engine::ui::RectTransform> bannerZone;
    engine::Ref<engine::ui::Button> buttonPlay;
    engine::Ref<engine::ui::Button> buttonMode;
    engine::Ref<engine::ui::Button> buttonSettings;
    engine::Ref<engine::ui::Button> buttonExit;
    /// The game service's views (signing in first when needed).
    engine::Ref<engine::ui::Button> buttonLeaderboard;
    engine::Ref<engine::ui::Button> buttonAchievements;
    engine::Ref<engine::ui::Text> textMode;

    void ButtonPlay();
    /// The next of Classic, BattleRoyale and TimeMode.
    void ButtonMode();
    void ButtonSettings();
    void ButtonLeaderboard();
    void ButtonAchievements();
    void Escape();
    /// Back from a match: offers the first video skin not yet won, shown on the menu pig.
    void CheckPopups() override;
    void FitBannerByUnits(float height) override { FitZone(bannerZone.Get(), height); }

    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void ShowMode();
    engine::Subscription m_languageChanged;
};
