/*
 * Joins a bot's actor, which holds the logic, to its body, which holds the agent, animator and
 * colliders. WireBot copies the body holder's references into the actor's movement, eater and
 * controller, then registers the body with the world twister and attaches the rival ring.
 */
#include "bots/bot_assembly.h"

#include "bots/ai_actor_holder.h"
#include "bots/bot_control.h"
#include "bots/bot_food.h"
#include "bots/bot_movement.h"
#include "bots/bot_name_label.h"
#include "bots/bot_nickname.h"
#include "bots/rival_cue.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "match/abstract_agent_holder.h"
#include "match/player_food.h"
#include "match/player_systems.h"
#include "world/world_twister.h"

#include <algorithm>

namespace {

// The ring lies just outside the pig's solid body, in the body's own units so it grows with it.
void AttachRivalCue(engine::GameObject& body, const AbstractAgentHolder& holder, BotFood& food) {
    // Used when the body has no solid collider to measure.
    float radius = 1.0f;
    if (const engine::Collider* solid = holder.physCollider.Get()) {
        const engine::Vector3 extents = solid->bounds().extents;
        // World extents are divided by the world scale to get body units: extents of 0.6 and 0.9
        // at scale 1.5 give 1.4 * 0.9 / 1.5 = 0.84. The lower bound on scale prevents a division
        // by zero.
        const float scale = std::max(body.transform().lossyScale().x, 1e-3f);
        radius = std::max(0.3f, 1.4f * std::max(extents.x, extents.z) / scale);
    }
    // The player's pig is spawned before the bots; a rare look-up, once per bot.
    RivalCue::Attach(body, food, PlayerSystems::Food(), radius);
}

}  // namespace

BotFood* WireBot(engine::GameObject& actor, engine::GameObject& body) {
    AiActorHolder* ai = actor.GetComponent<AiActorHolder>();
    AbstractAgentHolder* holder = body.GetComponent<AbstractAgentHolder>();
    // Checked before anything is written, so a rejected pair is left unwired. The other actor
    // parts are optional and are tested one by one.
    if (!ai || !holder || !ai->food) {
        engine::Log::Error("WireBot: actor {} or body {} is not a bot (AiActorHolder with food, AbstractAgentHolder)",
                           actor.name, body.name);
        return nullptr;
    }
    BotFood& food = *ai->food;
    BotMovement* movement = ai->movement.Get();
    if (movement) {
        movement->agent = holder->navMeshAgent;
        movement->animator = holder->animator;
        movement->traceCreator = holder->tracer;
    }
    food.playerAgent = holder;
    food.foodCollider = holder->obstacleCollider;
    food.consumerBody = holder->body;
    food.physCollider = holder->physCollider;
    food.coinEmitter = holder->effects;
    food.scalingObject = &body.transform();
    if (BotControl* control = ai->control.Get()) {
        control->movementModule = movement;
        control->foodModule = &food;
    }
    if (BotNickname* nickname = ai->nickname.Get())
        nickname->nicknameLabel = body.GetComponentInChildren<BotNameLabel>(true);
    // The movement may be null here, when the actor has none.
    if (WorldTwister* twister = WorldTwister::Instance()) twister->RegisterTwister(body.transform(), movement);
    AttachRivalCue(body, *holder, food);
    return &food;
}
