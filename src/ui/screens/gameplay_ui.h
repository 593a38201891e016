#pragma once
// The heads-up display of a running match, and the screen that switches a match's systems on and
// off: showing it releases the bots (game time runs), switches the world wrapping and the rival
// arrows on and clears isLevelCompleted; hiding it switches them off again. It also takes the
// touches that steer the pig, shows the ranking of the three heaviest pigs, the Classic progress,
// lives, battle-royale counters and the time-mode clock, floats a notice for every bite, and
// opens the pause popup when the application is paused in a Classic match.
#include "ui/framework/ui_screen.h"
#include "ui/framework/window_roles.h"

#include "engine/core/event.h"
#include "engine/ui/event_interfaces.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class AudioComponent;
namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class GameplayUI final : public Common::UI::UIScreen,
                         public ILevelMusicPlayer,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler {
public:
    static constexpr const char* kTypeName = "GameplayUI";

    engine::Ref<engine::ui::RectTransform> bannerZone;
    engine::Ref<AudioComponent> levelMusicComponent;
    engine::Ref<engine::GameObject> groupLives;
    engine::Ref<engine::ui::Text> timerText;
    std::vector<engine::Ref<engine::ui::Image>> heartImages;
    std::string heartAvailable = "heart";
    std::string heartNotAvailable = "heart_empty";
    engine::Ref<engine::ui::Text> topScore1, topScore2, topScore3;
    engine::Ref<engine::GameObject> topScore2Object, topScore3Object;
    engine::Ref<engine::ui::Text> playerNick;
    engine::Ref<engine::GameObject> groupProgress;
    engine::Ref<engine::ui::Image> imageProgress;
    engine::Ref<engine::ui::Text> textProgress;
    engine::Ref<engine::GameObject> topPanelGroup;
    engine::Ref<engine::ui::RectTransform> groupRatingRt;
    float groupRatingBattleRoyaleOffset = -180.0f;
    engine::Ref<engine::GameObject> battleRoyaleGroup;
    engine::Ref<engine::ui::Text> textBattleRoyalePlayers, textBattleRoyaleKills;
    engine::Ref<engine::GameObject> _timeModeGroup;
    engine::Ref<engine::ui::Text> _timer;
    engine::Ref<engine::ui::Text> textNotificationPresetNormal, textNotificationPresetMega;
    engine::Ref<engine::ui::Button> buttonPause;
    engine::Ref<engine::ui::Button> buttonClone;

    bool isCurrentWindow = false;
    std::string playerName;
    std::string ratingInter;

    std::int32_t BattleRoyaleKills() const { return m_battleRoyaleKills; }
    void SetBattleRoyaleKills(std::int32_t kills);

    void PlayLevelMusic() override;

    void ButtonPause();
    void ButtonClone();
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void Escape();
    /// The time mode clock: "{0:D2}:{1:D2}" from the minutes and seconds left.
    void SetTimer(float seconds);
    /// The time mode's end: the heaviest pig wins (a bot on a tie).
    void CheckResult();
    /// The time mode's winner rule: the player must outweigh every bot.
    static bool PlayerWinsOnTime(std::int32_t playerMass, const std::vector<std::int32_t>& botMasses);
    void FitBannerByUnits(float height) override { FitZone(bannerZone.Get(), height); }

    /// The three rows of the ranking. Bots heavier than the player push it down; equal masses
    /// never do, and among bots an earlier one keeps its place over an equal later one.
    struct RankingEntry {
        std::int32_t mass = 0;
        std::string name;
    };
    struct Ranking {
        int rank = 1;
        std::string rows[3];
        bool showRow2 = false;
        bool showRow3 = false;
    };
    static Ranking ComputeRanking(const RankingEntry& player, const std::vector<RankingEntry>& bots,
                                  const std::string& ratingInter);
    /// "MM:SS" of a refill timer, or "" when it is 0.
    static std::string LivesTimerText(std::int32_t seconds);
    static std::string ClockText(float seconds);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void ShowLives();
    void ShowBiteNotice();
    void UpdateRankingAndProgress();
    void SetModeGroups();

    std::int32_t m_battleRoyaleKills = 0;
    engine::SubscriptionBag m_subscriptions;
    engine::SubscriptionBag m_matchSubscriptions;
};
