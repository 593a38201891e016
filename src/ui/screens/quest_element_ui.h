#pragma once
// One daily quest on the quests screen: its title (the kind's text with the target), progress as
// "3/5" and a bar, the reward, and, once the quest is complete, the claim buttons (plain, or
// doubled for a rewarded video). The view raises claimRewardButtonClicked; the manager pays.
#include "core/daily_quest_type.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <cstdint>

class DailyQuest;
namespace engine {
class Animator;
class ConfigReader;
class GameObject;
class TemplateContext;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class QuestElementUI final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "QuestElementUI";
    static constexpr float BLINK_DELAY_MIN = 2.0f;
    static constexpr float BLINK_DELAY_MAX = 5.0f;

    engine::Ref<engine::ui::Image> questViewImage;
    engine::Ref<engine::ui::Image> questButtonImage;
    engine::Color activeQuestColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color completeQuestColor{0.85f, 1.0f, 0.8f, 1.0f};
    engine::Ref<engine::ui::Image> questProgressView;
    engine::Ref<engine::GameObject> questButton;
    engine::Ref<engine::ui::Text> questTitleText;
    engine::Ref<engine::ui::Text> questProgressText;
    engine::Ref<engine::ui::Text> rewardCountText;
    engine::Ref<engine::ui::Text> rewardSecondCountText;
    engine::Ref<engine::GameObject> panelGetReward;
    engine::Ref<engine::GameObject> panelDefault;
    engine::Ref<engine::ui::Button> getRewardButton;
    engine::Ref<engine::ui::Button> doubleRewardButton;
    engine::Ref<engine::Animator> blinkAnimator;

    /// The kind shown and whether the claim is doubled.
    engine::Event<DailyQuestType, bool> claimRewardButtonClicked;

    /// Shows a quest (nothing for none).
    void SetInfo(const DailyQuest* quest);
    DailyQuestType currButtonId() const { return m_kind; }
    /// Starts the blink routine unless it runs (the screen calls it once shown).
    void StartBlink();

    void Start() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void Claim(bool isDouble);
    void ShowClaimable(bool claimable);
    engine::Routine Blink();

    DailyQuestType m_kind = DailyQuestType::WinClassicMode;
    engine::RoutineId m_blink = 0;
};
