#pragma once
// A Classic level won: the level advances, the bar fills and the pig evolves into its next body
// (not in the end stage, where the body stays), and a rewarded video saves the new level as the
// checkpoint that a lost game, or the next launch, returns to.
#include "ui/screens/result_screen.h"

#include <string>
#include <vector>

class AudioComponent;
namespace engine::ui {
class Image;
}

class EvolutionUI final : public ResultScreen {
public:
    static constexpr const char* kTypeName = "EvolutionUI";
    static constexpr float BAR_FILL_TIME = 1.6f;
    static constexpr float ICON_FILL_TIME = 0.4f;
    /// When the buttons start to become usable after an evolution.
    static constexpr float BUTTONS_AFTER_EVOLUTION = 2.0f;

    engine::Ref<engine::ui::Image> barFill, iconFill;
    engine::Ref<engine::ui::Image> imageLeft, imageRight;
    /// The big portrait of the pig as it is now.
    engine::Ref<engine::ui::Image> imagePig;
    engine::Ref<engine::GameObject> groupProgress, groupButtons1, groupButtons2;
    /// Shown when the checkpoint is saved.
    engine::Ref<engine::GameObject> animCheckpointSaved;
    engine::Ref<AudioComponent> barSound, winnerSound, effectSound;
    engine::Ref<engine::GameObject> effects;
    engine::Ref<engine::ui::Button> buttonCheckpoint;
    engine::Ref<engine::ui::Button> buttonShop;
    engine::Ref<engine::ui::Text> textLevel;

    void ButtonContinue();
    void ButtonCheckpoint();
    void ButtonShop();

    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

protected:
    void MainAction() override { ButtonContinue(); }
    bool KeepBlinking() const override;

private:
    void AdvanceLevel();
    void PlayEvolution();
    void ShowPig(std::int32_t stage);
};
