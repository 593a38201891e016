/*
 * Shows the quest set and passes claims to DailyQuestManager, whose events in turn redraw the
 * countdown and the quest views. Connect links both sides once, and each showing refreshes the
 * texts and views, so changes made while the screen was hidden appear. Two small behaviours stand
 * beside the screen: one opens a configured window on a click, the other polls the manager to keep
 * a badge current.
 */
#include "ui/screens/daily_quests_ui.h"

#include "config/config_levels.h"
#include "config/static_data.h"
#include "engine/assets/prefab.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/daily_quest_manager.h"
#include "progression/money_manager.h"
#include "services/rewarded_ads.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/quest_element_ui.h"
#include "ui/screens/screen_support.h"

#include <fmt/format.h>

using Common::UI::ShowHideEvent;

namespace {
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}
}  // namespace

void DailyQuestsUI::Start() {
    // The click handler holds a reference that it tests first, so a click after the screen is gone
    // does nothing.
    engine::Ref<DailyQuestsUI> self(this);
    Screens::OnClick(buttonBack, [self] { if (self) self->ButtonBack(); });
    Screens::OnClick(UpdateQuestButton, [] {
        RewardedAds::ShowForReward([] {
            // Looked up when the reward arrives, not when the button is clicked, since the manager
            // may have changed in between.
            if (DailyQuestManager* manager = DailyQuestManager::Instance()) manager->ForceUpdate();
        });
    });
    Connect();
}

// The manager loads as it is created, before any screen starts; it may still be missing in a
// scene without one, and then the screen shows no quests and connects on its next showing.
void DailyQuestsUI::Connect() {
    // Start and every showing call this; subscribing twice would send each claim to the manager
    // twice.
    if (m_connected) return;
    DailyQuestManager* manager = DailyQuestManager::Instance();
    if (!manager) return;
    // Set only once a manager is found, so that a failed attempt can be repeated.
    m_connected = true;
    for (const engine::Ref<QuestElementUI>& view : questElements)
        if (QuestElementUI* v = view.Get())
            m_subscriptions += v->claimRewardButtonClicked.Subscribe([](DailyQuestType kind, bool isDouble) {
                if (DailyQuestManager* m = DailyQuestManager::Instance()) m->ClaimReward(kind, isDouble);
            });
    // These handlers capture a plain this, so OnDestroy must drop them before the manager raises
    // its events again.
    m_subscriptions += manager->OnTimerValueChanged.Subscribe([this] { ShowTimer(); });
    m_subscriptions += manager->OnNeedQuestUpdate.Subscribe([this] { UpdateQuestViews(); });
    ShowTimer();
}

void DailyQuestsUI::OnDestroy() { m_subscriptions.Clear(); }

void DailyQuestsUI::ShowTimer() {
    if (DailyQuestManager* manager = DailyQuestManager::Instance())
        SetText(questTimerText, DailyQuestManager::TimerText(manager->TimerSec()));
}

void DailyQuestsUI::UpdateQuestViews() {
    DailyQuestManager* manager = DailyQuestManager::Instance();
    if (!manager) return;
    const auto& quests = manager->DailyQuests();
    for (std::size_t i = 0; i < questElements.size(); ++i) {
        QuestElementUI* view = questElements[i].Get();
        if (!view) continue;
        // With 3 quests and 5 views, views 0 to 2 are filled and 3 and 4 are hidden; quests beyond
        // the last view are not shown.
        view->gameObject().SetActive(i < quests.size());
        if (i < quests.size()) view->SetInfo(&quests[i]);
    }
}

void DailyQuestsUI::CustomReactions(ShowHideEvent event) {
    UIScreen::CustomReactions(event);
    if (event == ShowHideEvent::BeforeShow) {
        // Comes before the refresh below, so a manager that was missing at Start is picked up on
        // this showing.
        Connect();
        const auto levels = StaticData::Levels();
        // The index counts from 0 and the player sees levels from 1: index 4 shows 5. Without
        // level data the screen shows 1.
        const int level = levels ? levels->CurrentIndex() + 1 : 1;
        // The pattern comes from the localized texts, so the compiler cannot check it. A malformed
        // one throws, and the bare number is shown instead.
        try {
            SetText(playerLevelText, fmt::format(fmt::runtime(Screens::LocalText("pre_gameplay_title")), level));
        } catch (const fmt::format_error&) {
            SetText(playerLevelText, std::to_string(level));
        }
        SetText(coinsCountText, std::to_string(MoneyManager::Currency()));
        ShowTimer();
        UpdateQuestViews();
    } else if (event == ShowHideEvent::AfterShow) {
        // Blinking starts after the showing is done, when BeforeShow has already filled the views.
        for (const engine::Ref<QuestElementUI>& view : questElements)
            if (QuestElementUI* v = view.Get()) v->StartBlink();
    }
}

void DailyQuestsUI::ButtonBack() { UIController::Show(WindowType::MainMenu); }

void DailyQuestsUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIScreen::Load(r, ctx);
    ctx.Reference(r, "playerLevelText", playerLevelText);
    ctx.Reference(r, "scoreCountText", scoreCountText);
    ctx.Reference(r, "coinsCountText", coinsCountText);
    ctx.Reference(r, "questTimerText", questTimerText);
    ctx.ReferenceList(r, "questElements", questElements);
    ctx.Reference(r, "UpdateQuestButton", UpdateQuestButton);
    ctx.Reference(r, "buttonBack", buttonBack);
    ctx.Reference(r, "bannerZone", bannerZone);
}

void ShowWindowButton::Start() {
    // Copied into the handler, which therefore needs nothing from this component when the click
    // comes.
    const WindowType type = window;
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        Screens::OnClick(engine::Ref<engine::ui::Button>(button), [type] { UIController::Show(type); });
}

void ShowWindowButton::Load(const engine::ConfigReader& r, engine::TemplateContext& /*ctx*/) {
    std::string name;
    r.Required("window", name);
    const std::optional<WindowType> type = ParseWindowType(name);
    // The dereference below relies on Fail not returning for an unknown name.
    if (!type) r.Fail(r.FieldPath("window"), "unknown window \"" + name + "\"");
    window = *type;
}

// A few quests at most: counting them every frame is cheaper than listening to every report.
void QuestBadge::Update() {
    DailyQuestManager* manager = DailyQuestManager::Instance();
    const int waiting = manager ? manager->CompleteNonClaimedQuestCount() : 0;
    // The shown count starts at -1, so the first frame passes even with 0 waiting and hides the
    // badge. After that, the object and text are touched only when the count changes.
    if (waiting == m_shown) return;
    m_shown = waiting;
    if (engine::GameObject* object = badge.Get()) object->SetActive(waiting > 0);
    SetText(count, std::to_string(waiting));
}

void QuestBadge::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "badge", badge);
    ctx.Reference(r, "count", count);
}
