#pragma once
// A match scene for bot tests: the match fixture (registry, real physics, data folder, seed) plus a
// flat 200 x 200 navigation mesh, the bot components and hooks, a spawner and a bot list, and bots
// built from the shipped actor and body templates the way the match loader builds them.
#include "../match/match_test_scene.h"
#include "bots/bot_assembly.h"
#include "bots/bot_components.h"
#include "bots/bot_control.h"
#include "bots/bot_food.h"
#include "bots/bot_log.h"
#include "bots/bot_movement.h"
#include "bots/bot_nickname.h"
#include "bots/bot_stats.h"
#include "core/time_utility.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface_tile.h"
#include "match/abstract_agent_holder.h"
#include "match/trace_creator.h"

#include <string>

namespace bots_test {

struct Bot {
    engine::GameObject* actor = nullptr;
    engine::GameObject* body = nullptr;
    BotFood* food = nullptr;
    BotControl* control = nullptr;
    BotMovement* movement = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    TraceCreator* tracer = nullptr;

    engine::Vector3 Position() const { return body->transform().position(); }
};

class BotScene {
public:
    BotScene() {
        RegisterBotComponents();
        InstallBotMatchHooks();
        TimeUtility::Reset();
        BotLog::ResetForTesting();
        BotFood::PlayerKiller = nullptr;
        BotMovement::isGameplayShown = [] { return true; };
        auto& ground = m.scene.CreateGameObject("Ground");
        auto& tile = ground.AddComponent<engine::NavMeshSurfaceTile>();
        tile.SetSize({200.0f, 200.0f});
        tile.SetCenter({0.0f, 0.0f, 0.0f});
        spawner = &m.scene.CreateGameObject("FoodSpawner").AddComponent<FoodSpawner>();
        stats = &m.scene.CreateGameObject("BotStats").AddComponent<BotStats>();
        m.scene.CreateGameObject("Pause").AddComponent<ApplicationPauseManager>();
    }
    ~BotScene() {
        BotMovement::isGameplayShown = nullptr;
        BotFood::PlayerKiller = nullptr;
        BotLog::ResetForTesting();
        TimeUtility::Reset();
        MatchHooks::ResetAll();
    }

    /// A bot as the loader makes one: actor and body instantiated, wired, initialised, listed.
    /// `mass` > 0 replaces the starting mass.
    Bot Spawn(const std::string& actorTemplate, const engine::Vector3& at, std::int32_t mass = 0,
              const std::string& bodyTemplate = "Prefabs/Bots/BotBody_Timed0") {
        Bot bot;
        bot.body = &engine::Instantiate(engine::Prefabs::Load(bodyTemplate));
        bot.body->transform().SetPosition(at);
        bot.actor = &engine::Instantiate(engine::Prefabs::Load(actorTemplate));
        bot.food = WireBot(*bot.actor, *bot.body);
        if (!bot.food) {
            ADD_FAILURE() << "not a bot: " << actorTemplate << " + " << bodyTemplate;
            return bot;
        }
        bot.food->Initialize();
        if (mass > 0) bot.food->mass = bot.food->nutrition = mass;
        MatchHooks::addBot(*bot.food);
        bot.control = bot.actor->GetComponent<BotControl>();
        bot.movement = bot.actor->GetComponent<BotMovement>();
        bot.agent = bot.body->GetComponent<engine::NavMeshAgent>();
        bot.tracer = bot.body->GetComponent<TraceCreator>();
        return bot;
    }

    MatchTestScene m;
    FoodSpawner* spawner = nullptr;
    BotStats* stats = nullptr;
};

inline float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

}  // namespace bots_test
