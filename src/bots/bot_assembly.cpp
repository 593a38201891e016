#include "bots/bot_assembly.h"

#include "bots/ai_actor_holder.h"
#include "bots/bot_control.h"
#include "bots/bot_food.h"
#include "bots/bot_movement.h"
#include "bots/bot_name_label.h"
#include "bots/bot_nickname.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "match/abstract_agent_holder.h"
#include "world/world_twister.h"

BotFood* WireBot(engine::GameObject& actor, engine::GameObject& body) {
    AiActorHolder* ai = actor.GetComponent<AiActorHolder>();
    AbstractAgentHolder* holder = body.GetComponent<AbstractAgentHolder>();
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
    if (WorldTwister* twister = WorldTwister::Instance()) twister->RegisterTwister(body.transform(), movement);
    return &food;
}
