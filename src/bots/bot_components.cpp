/*
 * Connects the bots to the rest of the game: one function registers their component types for
 * templates, the other fills the MatchHooks callbacks that the match code calls.
 */
#include "bots/bot_components.h"

#include "bots/name_label_overlay.h"

#include "bots/ai_actor_holder.h"
#include "bots/bot_assembly.h"
#include "bots/bot_control.h"
#include "bots/bot_food.h"
#include "bots/bot_movement.h"
#include "bots/bot_name_label.h"
#include "bots/bot_nickname.h"
#include "bots/bot_stats.h"
#include "engine/assets/prefab.h"
#include "match/match_hooks.h"

void RegisterBotComponents() {
    engine::RegisterComponent<BotControl>();
    engine::RegisterComponent<NameLabelOverlay>();
    engine::RegisterComponent<BotMovement>();
    engine::RegisterComponent<BotFood>();
    engine::RegisterComponent<BotNickname>();
    engine::RegisterComponent<BotNameLabel>();
    engine::RegisterComponent<BotStats>();
    engine::RegisterComponent<AiActorHolder>();
}

void InstallBotMatchHooks() {
    MatchHooks::clearPlayerKiller = [] { BotFood::PlayerKiller = nullptr; };
    // The return type is spelled out so that WireBot's BotFood pointer converts to the
    // FoodConsumer pointer the hook returns.
    MatchHooks::wireBot = [](engine::GameObject& actor, engine::GameObject& body) -> FoodConsumer* {
        return WireBot(actor, body);
    };
    // BotStats is looked up at each call, not at installation, so the hooks can be installed
    // before it exists; without it this does nothing.
    MatchHooks::resetBotList = [](int capacity) {
        if (BotStats* stats = BotStats::Instance()) stats->ResetList(capacity);
    };
    MatchHooks::addBot = [](FoodConsumer& bot) {
        // Consumers that are not bots fail the cast and are ignored.
        auto* food = dynamic_cast<BotFood*>(&bot);
        BotStats* stats = BotStats::Instance();
        if (food && stats) stats->Add(*food);
    };
    MatchHooks::removeBot = [](FoodConsumer& bot) {
        auto* food = dynamic_cast<BotFood*>(&bot);
        BotStats* stats = BotStats::Instance();
        // True only when there is a list and Remove reports success.
        return food && stats && stats->Remove(*food);
    };
}
