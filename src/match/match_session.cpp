/*
 * Drives a match through the scene's FoodSpawner: BeginLoading finds it, StepLoading advances it,
 * and the spawner itself counts the steps done. End derives the result afresh from the pig, the
 * win event and the bot count, so it can be asked at any time.
 */
#include "match/match_session.h"

#include "config/config_levels.h"
#include "config/static_data.h"
#include "core/time_utility.h"
#include "match/food_spawner.h"
#include "match/match_hooks.h"
#include "match/player_food.h"

#include <stdexcept>

void MatchSession::BeginLoading(GameMode mode, int level) {
    m_spawner = FoodSpawner::Instance();
    // Thrown before any state changes, so a failed start leaves the mode and level as they were.
    if (!m_spawner) throw std::runtime_error("MatchSession: the scene has no FoodSpawner");
    m_mode = mode;
    m_won = false;
    m_subscriptions.Clear();
    StaticData::SetCurrentGameMode(mode);
    if (auto levels = StaticData::Levels()) levels->SetCurrentIndex(level);
}

bool MatchSession::StepLoading() {
    FoodSpawner& s = spawner();
    if (s.nextLoadingStep() < FoodSpawner::LOADING_STEPS) s.DoLoadingStep(s.nextLoadingStep());
    return IsLoaded();
}

bool MatchSession::IsLoaded() const { return m_spawner && m_spawner->nextLoadingStep() >= FoodSpawner::LOADING_STEPS; }

void MatchSession::LoadMatch(GameMode mode, int level) {
    BeginLoading(mode, level);
    while (!StepLoading()) {
    }
}

void MatchSession::StartMatch() {
    TimeUtility::Play();
    // PlayerFood::ManagedUpdate does nothing while this flag is true, so a flag left from the last
    // match would freeze the pig.
    StaticData::isLevelCompleted = false;
    if (MatchHooks::setCameraFollow) MatchHooks::setCameraFollow(true);
    if (PlayerFood* pig = spawner().playerFood().Get())
        m_subscriptions += pig->OnConditionDoneWin.Subscribe([this] { m_won = true; });
}

MatchEnd MatchSession::End() const {
    if (!m_spawner) return MatchEnd::Running;
    PlayerFood* pig = m_spawner->playerFood().Get();
    // Checked before the wins, so a pig that is gone or eaten never counts as a winner.
    if (!pig || pig->IsBeingConsumed) return MatchEnd::Eaten;
    if (m_won || pig->IsAlreadyWon) return MatchEnd::Won;
    // Without IsLoaded, a match whose bots are not placed yet would count as won.
    if (m_mode == GameMode::BattleRoyale && IsLoaded() && m_spawner->TotalBotFoods() == 0) return MatchEnd::Won;
    return MatchEnd::Running;
}

void MatchSession::ShutDown() {
    m_subscriptions.Clear();
    if (m_spawner) m_spawner->ShutDown();
}

FoodSpawner& MatchSession::spawner() const {
    if (!m_spawner) throw std::logic_error("MatchSession: no match was loaded");
    return *m_spawner;
}
