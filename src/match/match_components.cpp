/*
 * Registers the match's component types with the engine, so that templates can name them, then has
 * the progression and audio code register theirs. It also fills a static callback on ConfigLevels,
 * which lets the level config report progress without calling the skin code itself. The callback
 * captures nothing and each call assigns the same one, so calling again changes nothing there.
 */
#include "match/match_components.h"

#include "audio/audio_components.h"
#include "config/config_levels.h"
#include "engine/assets/prefab.h"
#include "match/abstract_agent_holder.h"
#include "match/booster_controller.h"
#include "match/edible_food_glow.h"
#include "match/food_marker.h"
#include "match/food_object.h"
#include "match/food_spawner.h"
#include "match/player_cloner.h"
#include "match/player_food.h"
#include "match/the_ancient_one.h"
#include "match/the_cheat_food.h"
#include "match/trace_creator.h"
#include "match/trigger_listener.h"
#include "match/waypoint_walker.h"
#include "progression/progression_components.h"
#include "progression/skin_achievement.h"

void RegisterMatchComponents() {
    engine::RegisterComponent<FoodObject>();
    engine::RegisterComponent<FoodMarker>();
    engine::RegisterComponent<TriggerListener>();
    engine::RegisterComponent<WaypointWalker>();
    engine::RegisterComponent<PlayerFood>();
    engine::RegisterComponent<PlayerCloner>();
    engine::RegisterComponent<BoosterController>();
    engine::RegisterComponent<TheCheatFood>();
    engine::RegisterComponent<TheAncientOne>();
    engine::RegisterComponent<AbstractAgentHolder>();
    engine::RegisterComponent<TraceCreator>();
    engine::RegisterComponent<FoodSpawner>();
    engine::RegisterComponent<EdibleFoodGlow>();
    RegisterProgressionComponents();
    RegisterAudioComponents();
    // Reaching a level is a skin condition.
    ConfigLevels::onLevelReached = [](std::int32_t levelNumber) {
        // The level number is the value compared for this condition; the last field, which the
        // mass-in-time condition fills with seconds, stays 0.
        SkinAchievement::Trigger({SkinAchievement::Type::ReachLevel_X, levelNumber, 0});
    };
}
