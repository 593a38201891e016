/*
 * Keeps one match session in a function-local static and passes the runner's calls on to it.
 * Loading must come first: before it, starting and shutting down do nothing and the end reads as
 * Running. Biome and visible food come from the food spawner instead, with Undefined and 0 when
 * there is none.
 */
#include "runner/match_session_adapter.h"

#include "engine/assets/scene_manager.h"
#include "match/food_spawner.h"
#include "match/match_session.h"

#include <memory>

namespace {
// Build index of the game scene (after the policy consent and the comic).
constexpr int kGameSceneIndex = 2;

std::unique_ptr<MatchSession>& Session() {
    static std::unique_ptr<MatchSession> session;
    return session;
}
}  // namespace

void LoadMatchThroughSteps(GameMode mode, int level) {
    // A spawner that already exists is the sign that the game scene is loaded, so the load is
    // skipped then.
    if (!FoodSpawner::Instance()) engine::SceneManager::LoadSceneImmediate(kGameSceneIndex);
    Session() = std::make_unique<MatchSession>();
    Session()->LoadMatch(mode, level);
}

void StartLoadedMatch() {
    if (Session()) Session()->StartMatch();
}

Biom LoadedMatchBiom() {
    FoodSpawner* spawner = FoodSpawner::Instance();
    return spawner ? spawner->CurrentBiom() : Biom::Undefined;
}

int LoadedMatchPlacedVisible() {
    FoodSpawner* spawner = FoodSpawner::Instance();
    return spawner ? spawner->placedVisible() : 0;
}

MatchEnd LoadedMatchEnd() { return Session() ? Session()->End() : MatchEnd::Running; }

void ShutDownLoadedMatch() {
    if (Session()) Session()->ShutDown();
}
