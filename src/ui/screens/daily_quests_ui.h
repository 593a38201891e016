#pragma once
// The daily-quests screen: the player's level, score and coins, the quests of the set (one view
// each), the time to the next refresh, and a rewarded video that refreshes at once. The quests,
// their countdown and its catch-up live in DailyQuestManager, which runs on every screen; this
// screen only shows them and passes the claims on.
#include "engine/core/event.h"
#include "ui/framework/ui_screen.h"
#include "ui/framework/window_type.h"

#include <vector>

class QuestElementUI;
namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

class DailyQuestsUI final : public Common::UI::UIScreen {
public:
    static constexpr const char* kTypeName = "DailyQuestsUI";
    static constexpr float BLINK_DELAY_MIN = 2.0f;
    static constexpr float BLINK_DELAY_MAX = 5.0f;

    engine::Ref<engine::ui::Text> playerLevelText;
    engine::Ref<engine::ui::Text> scoreCountText;
    engine::Ref<engine::ui::Text> coinsCountText;
    engine::Ref<engine::ui::Text> questTimerText;
    std::vector<engine::Ref<QuestElementUI>> questElements;
    engine::Ref<engine::ui::Button> UpdateQuestButton;
    engine::Ref<engine::ui::Button> buttonBack;
    engine::Ref<engine::ui::RectTransform> bannerZone;

    /// Quest i of the set to view i, for as many as there are views.
    void UpdateQuestViews();
    void ButtonBack();
    void FitBannerByUnits(float height) override { FitZone(bannerZone.Get(), height); }

    void Start() override;
    void OnDestroy() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void ShowTimer();
    void Connect();
    engine::SubscriptionBag m_subscriptions;
    bool m_connected = false;
};

/// A button that opens a window: { "type": "ShowWindowButton", "window": "DailyQuests" } next to
/// a Button. Menus use it for entries that need no logic of their own.
class ShowWindowButton final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ShowWindowButton";
    WindowType window = WindowType::MainMenu;
    void Start() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};

/// The count of quests waiting to be claimed, on the menu's quests button; hidden at 0.
///   { "type": "QuestBadge", "badge": "Badge", "count": "Badge/Count:Text" }
class QuestBadge final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "QuestBadge";
    engine::Ref<engine::GameObject> badge;
    engine::Ref<engine::ui::Text> count;
    void Update() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    int m_shown = -1;
};
