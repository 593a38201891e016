#pragma once
// The mode selection: the three modes one at a time (title, what it is about, a picture),
// browsed with previous and next. Play keeps the browsed mode and starts it; back leaves the
// selected mode as it was, though the screen shows the browsed one again next time.
#include "core/game_mode.h"
#include "ui/framework/ui_screen.h"

#include <optional>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

class GameModeSelectUI final : public Common::UI::UIScreen {
public:
    static constexpr const char* kTypeName = "GameModeSelectUI";

    engine::Ref<engine::ui::RectTransform> bannerZone;
    std::vector<engine::Ref<engine::ui::Button>> topDownButtons;
    engine::Ref<engine::GameObject> groupBattleRoyale;
    engine::Ref<engine::GameObject> groupClassic;
    engine::Ref<engine::GameObject> groupTime;
    engine::Ref<engine::ui::Button> buttonPrev;
    engine::Ref<engine::ui::Button> buttonNext;
    engine::Ref<engine::ui::Button> buttonPlay;
    engine::Ref<engine::ui::Button> buttonMainMenu;

    /// Classic, BattleRoyale, TimeMode, and round again.
    void NextGameMode();
    void PrevGameMode();
    void ButtonPlay();
    void ButtonMainMenu();
    /// The mode on screen.
    GameMode BrowsedMode() { return CurrentGameMode(); }

    void FitBannerByUnits(float height) override { FitZone(bannerZone.Get(), height); }
    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    GameMode CurrentGameMode();
    void SetCurrentGameMode(GameMode mode);

    std::optional<GameMode> m_gameMode;
};
