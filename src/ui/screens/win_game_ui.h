#pragma once
// The short victory moment after a won match: a banner slides in with fireworks, and after
// `duration` seconds of real time (or a tap) the mode's result screen follows, but only once the
// match is really over.
#include "ui/framework/ui_screen.h"

#include "engine/scene/routine.h"

class AudioComponent;
namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

class WinGameUI final : public Common::UI::UIScreen {
public:
    static constexpr const char* kTypeName = "WinGameUI";
    /// Seconds of real time the victory stays on screen.
    float duration = 2.0f;
    /// Seconds the banner takes to slide.
    float speed = 0.4f;
    engine::Ref<engine::ui::Button> buttonClose;
    engine::Ref<engine::ui::RectTransform> barRect;
    engine::Ref<engine::GameObject> fireworks;
    engine::Ref<AudioComponent> transitionSound;
    engine::Vector2 beginPos{0.0f, 1400.0f};
    engine::Vector2 endPos{0.0f, 200.0f};

    /// The escape: moves on at once.
    void Close() { GoNextScreen(); }
    /// Shows the current mode's result screen; nothing while the match is still running.
    void GoNextScreen();
    void FitBannerByUnits(float) override {}

    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    engine::Routine CloseLater();
    void SlideBar(float y, bool hideAtEnd);
    engine::RoutineId m_routine = 0;
    bool m_closed = false;
};
