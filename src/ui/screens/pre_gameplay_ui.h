#pragma once
// The loaded match, waiting to start. In Classic the player starts with a button (or starts big
// after a rewarded video); in the timed modes a countdown "3", "2", "1", "Go!" runs by itself in
// unscaled time and starts the match. The countdown waits while the exit popup is open.
#include "ui/framework/ui_screen.h"
#include "ui/framework/window_roles.h"

#include "engine/scene/routine.h"
#include "engine/tween/sequence.h"

#include <functional>
#include <vector>

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class PreGameplayUI final : public Common::UI::UIScreen, public IPausableCountdown {
public:
    static constexpr const char* kTypeName = "PreGameplayUI";
    static constexpr float BUTTON_ANIM_PERIOD = 0.1f;
    static constexpr float BLINK_DELAY_MIN = 1.0f;
    static constexpr float BLINK_DELAY_MAX = 2.0f;

    engine::Ref<engine::ui::RectTransform> bannerZone;
    std::vector<engine::Ref<engine::ui::Button>> topDownButtons;
    engine::Ref<engine::ui::Button> buttonStartNormal;
    engine::Ref<engine::ui::Button> buttonStartBig;
    engine::Ref<engine::Animator> blinkOnButton;
    engine::Ref<engine::GameObject> groupClassicMode;
    engine::Ref<engine::GameObject> groupBattleRoyaleMode;
    engine::Ref<engine::ui::Text> textTitle;
    engine::Ref<engine::ui::Text> textHint;
    engine::Ref<engine::ui::Text> textCountdown;
    float digitFadeTime = 0.8f;
    float startShowTime = 0.6f;

    /// Starts the time mode's clock when its countdown ends (the time mode rules fill it).
    static inline std::function<void()> startTimeModeClock;

    void ButtonStartNormal();
    void ButtonStartBig();
    void Escape();
    void HandlePause(bool isPaused) override;
    void FitBannerByUnits(float height) override { FitZone(bannerZone.Get(), height); }

    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void StartCountdown();
    void SetCountdownText(const std::string& text, bool fade);
    engine::Routine Blink();

    engine::Sequence _finalCountDownSeq;
    engine::RoutineId blinkRoutine;
};
