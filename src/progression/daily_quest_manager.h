#pragma once
// The player's daily quests: a small set of quests of different kinds, advanced by what play
// reports (HandleQuestEvent), claimed once for coins, and refreshed when the set's period runs
// out. The set lives in "gameData"; the period is a countdown in real time, persisted with the
// moment it was last brought up to date, so a start after the game was closed catches up (one
// refresh, however many periods passed). A clock set back refreshes nothing early.
//
// The countdown lives here rather than in the quests screen: it must run, and be caught up, on
// every screen, and a screen should only show state.
#include "core/daily_quest_type.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "progression/daily_quest.h"
#include "progression/daily_quest_generator.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DailyQuestManager : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "DailyQuestManager";
    static constexpr const char* timerKey = "Daily_Quest_Timer_Value";
    static constexpr const char* timerDateKey = "Daily_Quest_Timer_DateTime";
    /// The countdown's moment is stored every this many changes of the countdown.
    static constexpr std::int32_t SAVE_TIME_PERIOD = 10;

    /// The manager in the scene, found on first use; nullptr when there is none.
    static DailyQuestManager* Instance();

    /// Advances the open (not complete) quest of that kind by `progress`; with needUpdate the
    /// generator learns whether every skin is owned. Does not save. Dropped with no such quest.
    static void HandleQuestEvent(DailyQuestType eventType, std::int32_t progress, bool needUpdate);
    /// Progress reported per kind since the last reset, whether or not a quest took it.
    static std::int32_t ReportedProgress(DailyQuestType eventType);
    static void ResetReports();

    /// Grants the reward of a quest in the set not yet claimed (twice with isDouble) and saves.
    void ClaimReward(DailyQuestType questId, bool isDouble);
    /// The refresh: complete unclaimed quests stay, the rest are replaced by new draws; saves.
    void UpdateQuests();
    /// A forced refresh (the rewarded video's reward): refreshes and starts a new period.
    void ForceUpdate();
    /// Complete quests waiting to be claimed (the main menu's badge).
    std::int32_t CompleteNonClaimedQuestCount() const;

    const std::vector<DailyQuest>& DailyQuests() const { return m_quests; }
    const std::vector<DailyQuestType>& DailyQuestIds() const { return m_ids; }
    const DailyQuestGenerator* Generator() const { return m_generator.get(); }
    /// Whole seconds left in the current period ("Daily_Quest_Timer_Value").
    std::int32_t TimerSec() const;
    /// The period's moment as stored ("Daily_Quest_Timer_DateTime").
    std::string DateTimeString() const;
    /// hh:mm:ss of TimerSec (hours unbounded: "100:00:00").
    static std::string TimerText(std::int32_t seconds);

    /// Raised at every change of TimerSec.
    engine::Event<> OnTimerValueChanged;
    /// Raised when the set may look different (a refresh, a new period).
    engine::Event<> OnNeedQuestUpdate;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    /// Writes the set to "gameData".
    void Save() const;

private:
    void Load();
    void SetTimerSec(std::int32_t value);
    void SetDateTimeNow();
    void CatchUp();
    void OnTimerChanged();
    void StartPeriod();

    std::vector<DailyQuest> m_quests;
    std::vector<DailyQuestType> m_ids;
    std::unique_ptr<DailyQuestGenerator> m_generator;
    mutable std::optional<std::int32_t> m_timerSec;
    mutable std::optional<std::string> m_dateTime;
    double floatTimerSec = 0.0;
    std::int32_t saveTimeCounter = 0;
    bool m_loaded = false;
    engine::Subscription m_timerSubscription;

    static inline std::array<std::int32_t, kDailyQuestTypeCount> s_reported{};
};
