/*
 * Fills one quest row from a DailyQuest and turns its buttons into claim events. SetInfo stores
 * the quest's kind, which Claim later sends, so it must run before a claim can name the right
 * quest. SetInfo and Claim both switch the row's look through ShowClaimable, and the blink routine
 * lives only while the claim panel is active.
 */
#include "ui/screens/quest_element_ui.h"

#include "config/config_daily_quests.h"
#include "config/static_data.h"
#include "engine/assets/prefab.h"
#include "engine/core/random.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "localisation/localization_data.h"
#include "progression/daily_quest.h"
#include "services/rewarded_ads.h"
#include "ui/screens/screen_support.h"

#include <fmt/format.h>

#include <string>

namespace {
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
std::string Title(DailyQuestType kind, std::int32_t target) {
    const auto& keys = LocalizationData::DailyQuestLocalization();
    const auto key = keys.find(static_cast<int>(kind));
    // A kind without a text key still shows its target as a bare number, such as "5".
    if (key == keys.end()) return std::to_string(target);
    const std::string format = Screens::LocalText(key->second);
    try {
        return fmt::format(fmt::runtime(format), target);
    } catch (const fmt::format_error&) {
        return format;  // a translator's broken format still shows its words
    }
}
}  // namespace

void QuestElementUI::Start() {
    engine::Ref<QuestElementUI> self(this);
    Screens::OnClick(getRewardButton, [self] { if (self) self->Claim(false); });
    Screens::OnClick(doubleRewardButton, [self] {
        // The doubled claim is sent from the reward callback, so the row is tested again there: it
        // may be gone by the time the video ends.
        RewardedAds::ShowForReward([self] { if (self) self->Claim(true); });
    });
}

void QuestElementUI::SetInfo(const DailyQuest* quest) {
    if (!quest) return;
    m_kind = quest->QuestType();
    SetText(questTitleText, Title(m_kind, quest->NeedProgress()));
    SetText(questProgressText, std::to_string(quest->CurrProgress()) + "/" + std::to_string(quest->NeedProgress()));
    // The casts keep the fraction: 3 of 5 fills 0.6 of the bar, where integer division would give
    // 0.
    if (engine::ui::Image* bar = questProgressView.Get())
        bar->fillAmount = static_cast<float>(quest->CurrProgress()) / static_cast<float>(quest->NeedProgress());
    const auto config = StaticData::DailyQuests();
    // Without the quest config both labels read 0; with a reward of 50 they read 50 and 100.
    const std::string reward = std::to_string(config ? config->rewardPerQuest : 0);
    SetText(rewardCountText, reward);
    SetText(rewardSecondCountText, std::to_string(config ? 2 * config->rewardPerQuest : 0));
    // An unfinished quest keeps its button object visible but not claimable; only a claimed reward
    // hides it.
    ShowClaimable(quest->IsComplete() && !quest->IsRewardClaimed());
    SetActive(questButton, !quest->IsRewardClaimed());
}

void QuestElementUI::ShowClaimable(bool claimable) {
    if (engine::ui::Image* view = questViewImage.Get()) view->color = claimable ? completeQuestColor : activeQuestColor;
    if (engine::ui::Image* image = questButtonImage.Get()) {
        image->color = claimable ? completeQuestColor : activeQuestColor;
        // The image takes pointer hits only while there is something to claim.
        image->raycastTarget = claimable;
    }
    SetActive(panelGetReward, claimable);
    SetActive(panelDefault, !claimable);
}

void QuestElementUI::Claim(bool isDouble) {
    // Listeners run first, then the row takes its claimed look at once, without reading the quest
    // again. A SetInfo made by a listener is therefore overridden by the two lines below.
    claimRewardButtonClicked.Invoke(m_kind, isDouble);
    ShowClaimable(false);
    SetActive(questButton, false);
}

void QuestElementUI::StartBlink() {
    // Repeated calls do not stack routines, and a routine that has ended can be started again.
    if (!IsRoutineRunning(m_blink)) m_blink = StartRoutine(Blink());
}

engine::Routine QuestElementUI::Blink() {
    // The panel is checked again after each wait, so after a claim the routine may linger for up
    // to 5 seconds before it ends.
    while (panelGetReward && panelGetReward->activeInHierarchy()) {
        if (engine::Animator* animator = blinkAnimator.Get()) animator->Play("Loop");
        co_await engine::WaitRealtime{engine::Random::Range(BLINK_DELAY_MIN, BLINK_DELAY_MAX)};
    }
}

void QuestElementUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "questViewImage", questViewImage);
    ctx.Reference(r, "questButtonImage", questButtonImage);
    r.Field("activeQuestColor", activeQuestColor);
    r.Field("completeQuestColor", completeQuestColor);
    ctx.Reference(r, "questProgressView", questProgressView);
    ctx.Reference(r, "questButton", questButton);
    ctx.Reference(r, "questTitleText", questTitleText);
    ctx.Reference(r, "questProgressText", questProgressText);
    ctx.Reference(r, "rewardCountText", rewardCountText);
    ctx.Reference(r, "rewardSecondCountText", rewardSecondCountText);
    ctx.Reference(r, "panelGetReward", panelGetReward);
    ctx.Reference(r, "panelDefault", panelDefault);
    ctx.Reference(r, "getRewardButton", getRewardButton);
    ctx.Reference(r, "doubleRewardButton", doubleRewardButton);
    ctx.Reference(r, "blinkAnimator", blinkAnimator);
}
