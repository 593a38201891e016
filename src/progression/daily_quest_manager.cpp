/*
 * Keeps the quest set, its saved copy and its refresh countdown in step. Awake loads the stored
 * set or draws one; Start then ties OnTimerChanged to the countdown's own event and catches up on
 * the time away. From there Update runs floatTimerSec down, SetTimerSec raises the event when the
 * whole second changes, and at 0 the handler refreshes through UpdateQuests and opens the next
 * period with StartPeriod. Play reports arrive through the static HandleQuestEvent and stay in
 * memory until a claim, a new draw, a loss of focus or quitting saves them.
 */
#include "progression/daily_quest_manager.h"

#include "config/config_daily_quests.h"
#include "config/config_skins.h"
#include "config/static_data.h"
#include "core/data_saver.h"
#include "core/game_constants.h"
#include "core/persisted_keys.h"
#include "core/real_clock.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "progression/money_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {
// Never returns null, so callers dereference it unchecked; without a loaded configuration they
// share one default object.
std::shared_ptr<ConfigDailyQuests> Config() {
    if (auto config = StaticData::DailyQuests()) return config;
    // A broken configuration was reported when it failed; play on with the built-in defaults.
    static const auto fallback = std::make_shared<ConfigDailyQuests>();
    return fallback;
}
}  // namespace

// The cached reference is looked up again once its manager is gone or awaits destruction.
DailyQuestManager* DailyQuestManager::Instance() {
    static engine::Ref<DailyQuestManager> cached;
    if (DailyQuestManager* live = cached.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    cached = scene ? scene->FindObjectOfType<DailyQuestManager>() : nullptr;
    return cached.Get();
}

// The tally in s_reported grows even with no manager in the scene or no open quest of the kind; an
// index outside the table is not counted.
void DailyQuestManager::HandleQuestEvent(DailyQuestType eventType, std::int32_t progress, bool needUpdate) {
    const auto index = static_cast<std::size_t>(eventType);
    if (index < s_reported.size()) s_reported[index] += progress;
    DailyQuestManager* manager = Instance();
    if (!manager || !manager->m_loaded) return;
    for (DailyQuest& quest : manager->m_quests)
        if (quest.QuestType() == eventType && !quest.IsComplete()) {
            quest.SetProgress(progress);
            break;
        }
    // Missing skin data counts as "not all owned", which keeps the skin quest drawable. Once
    // removed, that kind stays out for the life of this generator.
    if (needUpdate && manager->m_generator) {
        const auto skins = StaticData::Skins();
        manager->m_generator->Update(skins && skins->IsAllItemsAvailable());
    }
}

std::int32_t DailyQuestManager::ReportedProgress(DailyQuestType eventType) {
    const auto index = static_cast<std::size_t>(eventType);
    return index < s_reported.size() ? s_reported[index] : 0;
}

void DailyQuestManager::ResetReports() { s_reported.fill(0); }

void DailyQuestManager::ClaimReward(DailyQuestType questId, bool isDouble) {
    for (DailyQuest& quest : m_quests) {
        if (quest.QuestType() != questId) continue;
        // A quest is paid once, and only when done: the screen offers the claim only then, and a
        // second press or a stale button must not pay again.
        if (quest.IsRewardClaimed() || !quest.IsComplete()) return;
        MoneyManager::RegisterRewardForDailyQuest(isDouble);
        // Marked before Save, so the file holds the claim and a restart cannot pay again. The
        // event goes last, since a subscriber that refreshes the set may erase the element `quest`
        // refers to.
        quest.MarkAsClaimed();
        Save();
        OnNeedQuestUpdate.Invoke();
        return;
    }
}

void DailyQuestManager::UpdateQuests() {
    // Runs backwards, so an erase shifts only quests already checked.
    for (std::size_t i = m_quests.size(); i-- > 0;) {
        const DailyQuest& quest = m_quests[i];
        if (quest.IsComplete() && !quest.IsRewardClaimed()) continue;
        // The kind is read here, before the next line erases the element behind `quest`.
        std::erase(m_ids, quest.QuestType());
        m_quests.erase(m_quests.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const auto config = Config();
    const auto count = static_cast<std::int32_t>(m_quests.size());
    if (count >= config->maxQuestCount) return;
    std::vector<DailyQuestType> kept;
    for (const DailyQuest& quest : m_quests) kept.push_back(quest.QuestType());
    // With a maximum of 3 and one finished, unclaimed quest kept, this asks for 2 of other kinds.
    // Generate appends to m_quests and may find fewer, so the ids are rebuilt from the result.
    m_generator->Generate(config->maxQuestCount - count, kept, *config, m_quests);
    m_ids.clear();
    for (const DailyQuest& quest : m_quests) m_ids.push_back(quest.QuestType());
    Save();
}

std::int32_t DailyQuestManager::CompleteNonClaimedQuestCount() const {
    return static_cast<std::int32_t>(
        std::count_if(m_quests.begin(), m_quests.end(), [](const DailyQuest& q) { return q.IsComplete() && !q.IsRewardClaimed(); }));
}

void DailyQuestManager::Save() const {
    DailyQuestInfoObject stored;
    for (const DailyQuest& quest : m_quests) stored.info.push_back(quest.Info());
    DataSaver::SaveData(stored, GameConstants::gameDataFileName);
}

void DailyQuestManager::Load() {
    m_quests.clear();
    m_ids.clear();
    // Must exist before UpdateQuests below, which dereferences it unchecked.
    m_generator = std::make_unique<DailyQuestGenerator>();
    m_loaded = true;
    // A file set aside as unreadable reads as nothing: a fresh set is drawn, and the coins and
    // skins in the settings store are untouched.
    const std::optional<DailyQuestInfoObject> stored = DataSaver::LoadData<DailyQuestInfoObject>(GameConstants::gameDataFileName);
    if (stored && !stored->info.empty()) {
        for (const DailyQuestInfo& info : stored->info) {
            m_quests.emplace_back(info);
            m_ids.push_back(info.questType);
        }
        return;
    }
    UpdateQuests();
}

// The manager loads when it is created, before any screen or match can report to it.
void DailyQuestManager::Awake() { Load(); }

void DailyQuestManager::Start() {
    // Subscribed before CatchUp, whose SetTimerSec relies on this handler to refresh a period that
    // ran out.
    m_timerSubscription = OnTimerValueChanged.Subscribe([this] { OnTimerChanged(); });
    CatchUp();
}

// Read from the store once, then answered from m_timerSec. The clamp needs a questCooldown of at
// least 0.
std::int32_t DailyQuestManager::TimerSec() const {
    if (!m_timerSec) {
        // Never longer than one period: a hand-edited value must not postpone the refresh for ever.
        m_timerSec = std::clamp(PersistedKeys::Daily_Quest_Timer_Value.Get(), 0, Config()->questCooldown);
    }
    return *m_timerSec;
}

std::string DailyQuestManager::DateTimeString() const {
    if (!m_dateTime) m_dateTime = PersistedKeys::Daily_Quest_Timer_DateTime.Get();
    return *m_dateTime;
}

// Equal values are dropped, so Update can call this every frame and still raise the event only
// when the second changes. The cache is set before the event because OnTimerChanged reads
// TimerSec() again.
void DailyQuestManager::SetTimerSec(std::int32_t value) {
    if (TimerSec() == value) return;
    m_timerSec = value;
    PersistedKeys::Daily_Quest_Timer_Value.Set(value);
    OnTimerValueChanged.Invoke();
}

void DailyQuestManager::SetDateTimeNow() {
    m_dateTime = RealClock::NowText();
    PersistedKeys::Daily_Quest_Timer_DateTime.Set(*m_dateTime);
}

// With no stored moment (a first start) the countdown is 0, which starts the first period
// without a refresh; otherwise the time away is taken off, and a period that ran out while the
// game was closed refreshes once.
void DailyQuestManager::CatchUp() {
    if (DateTimeString().empty()) {
        // Set directly rather than through SetTimerSec, so no event fires and the check at the end
        // runs the handler once.
        m_timerSec = 0;
        PersistedKeys::Daily_Quest_Timer_Value.Set(0);
    } else {
        // Taken before SetDateTimeNow overwrites the moment it is measured from. With 500 seconds
        // left, 200 away leave 300 and 800 away leave 0.
        const std::int64_t elapsed = RealClock::ElapsedSince(DateTimeString());
        const std::int64_t left = std::max<std::int64_t>(0, std::int64_t{TimerSec()} - elapsed);
        SetDateTimeNow();
        // Written before SetTimerSec: with nothing left, that call runs StartPeriod, whose full
        // period must not be overwritten.
        floatTimerSec = static_cast<double>(left);
        if (left != TimerSec()) {
            SetTimerSec(static_cast<std::int32_t>(left));
            return;
        }
    }
    floatTimerSec = TimerSec();
    // A countdown already stored as 0 raises no change event, so the handler is called directly.
    if (TimerSec() == 0) OnTimerChanged();
}

void DailyQuestManager::Update() {
    if (floatTimerSec <= 0.0) return;
    floatTimerSec -= engine::Time::unscaledDeltaTime();
    // Rounding down turns 0.9 into 0, so the period ends with under a second still on
    // floatTimerSec.
    SetTimerSec(std::max(0, static_cast<std::int32_t>(std::floor(floatTimerSec))));
}

void DailyQuestManager::OnTimerChanged() {
    if (TimerSec() > 0) {
        if (++saveTimeCounter >= SAVE_TIME_PERIOD) {
            saveTimeCounter = 0;
            SetDateTimeNow();
        }
        return;
    }
    if (!DateTimeString().empty()) UpdateQuests();
    StartPeriod();
}

void DailyQuestManager::StartPeriod() {
    SetDateTimeNow();
    saveTimeCounter = 0;
    floatTimerSec = Config()->questCooldown;
    // Re-enters OnTimerChanged through the event; with a cooldown above 0 it only takes the
    // counting branch there.
    SetTimerSec(Config()->questCooldown);
    OnNeedQuestUpdate.Invoke();
}

void DailyQuestManager::ForceUpdate() {
    engine::Log::Debug("Update quests force");
    if (!DateTimeString().empty()) UpdateQuests();
    StartPeriod();
}

std::string DailyQuestManager::TimerText(std::int32_t seconds) {
    const std::int32_t hours = seconds / 3600;
    // 3725 seconds give 1 hour, 62 - 60 = 2 minutes and 5 seconds: "01:02:05".
    const std::int32_t minutes = seconds / 60 - hours * 60;
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds % 60);
}

void DailyQuestManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Save();
}

void DailyQuestManager::OnApplicationQuit() { Save(); }

void DailyQuestManager::OnDestroy() { m_timerSubscription = {}; }
