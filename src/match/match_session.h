#pragma once
// One match as the screens run it, for the runner, tests and benchmarks: load it through the
// spawner's five loading steps (one per frame as the loading screen does, or all at once), start
// play as the pre-gameplay and gameplay screens do, tell when it is decided, and take it down.
//
//   MatchSession session;
//   session.LoadMatch(GameMode::Classic, 0);   // or BeginLoading + StepLoading once per frame
//   session.StartMatch();
//   while (session.End() == MatchEnd::Running) runtime.Step();
//   session.ShutDown();
#include "core/game_mode.h"
#include "engine/core/event.h"

class FoodSpawner;

enum class MatchEnd { Running, Won, Eaten };

class MatchSession {
public:
    MatchSession() = default;
    MatchSession(const MatchSession&) = delete;
    MatchSession& operator=(const MatchSession&) = delete;

    /// Persists the mode, sets the Classic level index (in memory) and runs the five loading steps
    /// now. Throws std::runtime_error when the scene has no FoodSpawner; content errors propagate.
    void LoadMatch(GameMode mode, int level);
    /// Same set-up, but the steps are left to StepLoading.
    void BeginLoading(GameMode mode, int level);
    /// Runs the next loading step; true once all five have run.
    bool StepLoading();
    bool IsLoaded() const;

    /// Starts play: the clock runs, the match is no longer completed, the camera follows the pig.
    void StartMatch();
    /// Won (the Classic target reached, the last rival gone in battle royale), Eaten (the pig was
    /// eaten and no clone took over), or still Running.
    MatchEnd End() const;
    /// Destroys everything the match made (the spawner's shutdown).
    void ShutDown();

    FoodSpawner& spawner() const;
    GameMode mode() const { return m_mode; }

private:
    FoodSpawner* m_spawner = nullptr;
    GameMode m_mode = GameMode::Classic;
    bool m_won = false;
    engine::SubscriptionBag m_subscriptions;
};
