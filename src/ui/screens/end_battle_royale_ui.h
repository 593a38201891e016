#pragma once
// The battle royale's result, won or eaten: the player's place, the points earned (the bots
// eliminated + 1) and a rewarded video that doubles them.
#include "ui/screens/result_screen.h"

class AudioComponent;

class EndBattleRoyaleUI final : public ResultScreen {
public:
    static constexpr const char* kTypeName = "EndBattleRoyaleUI";

    engine::Ref<AudioComponent> winnerSound, defeatSound;
    engine::Ref<engine::GameObject> groupVictory, groupDefeat;
    engine::Ref<engine::ui::Text> textRank, textEarnedReward;
    engine::Ref<engine::ui::Button> buttonDoubleReward;

    void ButtonContinue();
    void ButtonDoubleReward();
    /// "12 <sprite>": the points with the reward icon.
    static std::string RewardText(std::int32_t reward);

    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

protected:
    void MainAction() override { ButtonContinue(); }

private:
    std::int32_t m_reward = 0;
};
