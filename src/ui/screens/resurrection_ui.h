#pragma once
// The continue offer after a first death: a countdown of 5.99 s of real time (shown 5 to 0), a
// rewarded video that continues the match where it was, and refusals that each take a second
// off. Running out, or giving up, loses the match: a life is used and the Classic level falls
// back to the last checkpoint.
#include "ui/framework/ui_popup.h"
#include "ui/framework/window_roles.h"

#include "engine/scene/routine.h"

#include <functional>

class AudioComponent;
class PlayerFood;
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class ResurrectionUI final : public Common::UI::UIPopup, public IContinueOffer {
public:
    static constexpr const char* kTypeName = "ResurrectionUI";
    static constexpr float CONTINUE_TIME = 5.99f;
    /// Seconds of game time the continued pig cannot be eaten.
    static constexpr float PROTECTION_TIME = 3.0f;

    engine::Ref<engine::ui::Button> buttonContinue;
    engine::Ref<engine::ui::Button> buttonGiveUp;
    engine::Ref<engine::ui::Text> textTimer;
    engine::Ref<AudioComponent> timerSound, resurrectionSound;
    std::function<void()> OnContinue;

    std::int32_t savedContinueTimerValue = -1;
    float continueTimer = 0.0f;
    bool tickTimer = false;

    void ContinueByAds();
    /// One second less on the countdown.
    void ContinueDenied();
    /// Gives up at once.
    void CloseByEscape();
    void SetOnContinue(std::function<void()> action) override { OnContinue = std::move(action); }

    void Start() override;
    void Update() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void CountdownStep();
    void ShowSeconds(std::int32_t seconds);
    void Continue();
    void LoseMatch();
    static engine::Routine Protect(engine::Ref<PlayerFood> pig);
    bool m_lost = false;
};
