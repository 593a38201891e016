/*
 * Reads the references to a bot actor's logic components from its template, so that WireBot can
 * reach them without searching the actor's object.
 */
#include "bots/ai_actor_holder.h"

#include "bots/bot_control.h"
#include "bots/bot_food.h"
#include "bots/bot_movement.h"
#include "bots/bot_nickname.h"
#include "engine/assets/prefab.h"
#include "world/spawn_obstacle.h"

void AiActorHolder::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "movement", movement);
    ctx.Reference(r, "obstacle", obstacle);
    ctx.Reference(r, "food", food);
    ctx.Reference(r, "nickname", nickname);
    ctx.Reference(r, "control", control);
}
