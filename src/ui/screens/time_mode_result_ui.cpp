/*
 * Shows the time mode's standings as rows, pays out the player's score and offers a second payment
 * for a rewarded video. Before each show, CustomReactions sets the texts and calls BuildRows,
 * which ranks the static lastStandings, keeps the player's score in _tempScore and fills
 * _resultItems. DoubleReward later reads both, so it depends on BuildRows having run. The rows are
 * destroyed once the screen has hidden.
 */
#include "ui/screens/time_mode_result_ui.h"

#include "config/nickname.h"
#include "audio/audio_component.h"
#include "config/config_player.h"
#include "engine/assets/prefab.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/achievement_manager.h"
#include "progression/daily_quest_manager.h"
#include "services/rewarded_ads.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/result_item.h"
#include "ui/screens/screen_support.h"

#include <algorithm>

using Common::UI::ShowHideEvent;

std::vector<TimeModeResultUI::Standing> TimeModeResultUI::Ranked(std::vector<Standing> standings) {
    // The strict comparison makes equal masses count as ties, which the stable sort leaves in
    // input order: masses 5, 8, 5 become 8, then the first 5, then the second.
    std::stable_sort(standings.begin(), standings.end(), [](const Standing& a, const Standing& b) { return a.mass > b.mass; });
    return standings;
}

void TimeModeResultUI::Start() {
    ResultScreen::Start();
    engine::Ref<TimeModeResultUI> self(this);
    Screens::OnClick(_doubleReward, [self] { if (self) self->DoubleReward(); });
}

void TimeModeResultUI::Restart() {
    ShowFullscreenAds(AdsController::AdsEvent::ContinueInResultWindow);
    PlayAgain();
}

void TimeModeResultUI::DoubleReward() {
    engine::Ref<TimeModeResultUI> self(this);
    // The callback may run after the screen is gone, so it holds a Ref and looks the screen up
    // again before touching any member.
    RewardedAds::ShowRewardedVideo(nullptr, [self] {
        TimeModeResultUI* screen = self.Get();
        if (!screen) return;
        screen->_isRewardedAdsShowed = true;
        for (const auto& ref : screen->_resultItems)
            if (ResultItem* row = ref.Get(); row && !row->IsAi()) {
                // BuildRows has already paid the score once, so the row shows the doubled total
                // while AddScore below adds only the second half: for a score of 6 the row reads
                // 12 and 6 more is paid.
                row->UpdateScore(2 * screen->_tempScore);
                break;
            }
        // Hiding the button prevents a second claim and also makes KeepBlinking return false.
        if (engine::ui::Button* button = screen->_doubleReward.Get()) button->gameObject().SetActive(false);
        AddScore(screen->_tempScore);
    });
}

bool TimeModeResultUI::KeepBlinking() const {
    const engine::ui::Button* button = _doubleReward.Get();
    return button && button->gameObject().activeInHierarchy();
}

// Besides creating rows, this pays the player and reports a win, so every call pays again. It must
// run just once per showing.
void TimeModeResultUI::BuildRows() {
    ClearRows();
    engine::Transform* container = _container.Get();
    const std::vector<Standing> ranked = Ranked(lastStandings);
    const auto n = static_cast<std::int32_t>(ranked.size());
    for (std::int32_t i = 0; i < n; ++i) {
        const Standing& entry = ranked[static_cast<std::size_t>(i)];
        // With three entries the scores are 6, 4 and 2, so even the last place earns something.
        const std::int32_t score = GetScore(i, n);
        std::string name = entry.name;
        // Payment and quest progress come before the template check below, so the player is
        // credited even when no row can be created.
        if (!entry.isAi) {
            _tempScore = score;
            AddScore(score);
            name = name.empty() ? Screens::LocalText("gameplay_default_nick") : Nickname::ForLabel(name);
            // Only the top entry counts as a win; a player who ties with an entry listed earlier
            // is ranked below it and gets no progress.
            if (i == 0) {
                DailyQuestManager::HandleQuestEvent(DailyQuestType::WinTimeMode, 1, true);
                AchievementManager::UpdateAchievementProgress(AchievementsName::time_lord, 1);
            }
        }
        if (!_resultItem || !container) continue;
        engine::GameObject* copy = &engine::Instantiate(_resultItem.Get(), container);
        copy->transform().SetLocalScale(engine::Vector3(1.0f));
        // Rows are stacked downwards from the container's anchor: at a height of 110, the third
        // row (i = 2) sits at y = -220.
        if (auto* rect = copy->GetComponent<engine::ui::RectTransform>())
            rect->anchoredPosition = {0.0f, -static_cast<float>(i) * rowHeight};
        ResultItem* row = copy->GetComponent<ResultItem>();
        if (!row) continue;
        row->Init(score, entry.mass, name, entry.isAi);
        _resultItems.emplace_back(row);
    }
}

void TimeModeResultUI::ClearRows() {
    for (const auto& ref : _resultItems)
        if (ResultItem* row = ref.Get()) scene().Destroy(row->gameObject());
    _resultItems.clear();
}

void TimeModeResultUI::CustomReactions(ShowHideEvent event) {
    ResultScreen::CustomReactions(event);
    switch (event) {
        case ShowHideEvent::BeforeShow: {
            // The buttons stay unusable during the show transition; AfterShow makes them usable
            // again under the same condition.
            if (ReachedFromMatch()) SetButtonsUsable(false);
            if (AudioComponent* sound = _audioComponent.Get()) sound->Execute();
            // The win or loss text follows from the screen shown before this one, not from the
            // ranking built below.
            const bool won = UIController::TestPreviouslyShownScreen(WindowType::GameOverWin);
            SetTexts(Screens::LocalText("endtime_title"), Screens::LocalText(won ? "endtime_won" : "endtime_lost"));
            ShowCoins();
            BuildRows();
            // DoubleReward may have hidden the button during an earlier showing.
            if (engine::ui::Button* button = _doubleReward.Get()) button->gameObject().SetActive(true);
            _isRewardedAdsShowed = false;
            break;
        }
        case ShowHideEvent::AfterShow:
            if (ReachedFromMatch()) MakeButtonsUsableTopDown();
            StartBlinking();
            break;
        case ShowHideEvent::AfterHide:
            StopBlinking();
            ClearRows();
            if (AudioComponent* sound = _audioComponent.Get()) sound->Stop();
            break;
        default: break;
    }
}

void TimeModeResultUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ResultScreen::Load(r, ctx);
    ctx.Reference(r, "container", _container);
    r.Field("resultItem", _resultItem);
    ctx.Reference(r, "doubleReward", _doubleReward);
    ctx.Reference(r, "audioComponent", _audioComponent);
    r.Field("rowHeight", rowHeight);
}
