/*
 * Runs the common eater setup before fixing mass and nutrition, so the fixed values stand.
 */
#include "match/the_ancient_one.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

void TheAncientOne::Start() {
    Initialize();
    mass = ANCIENT_MASS;
    nutrition = 0;
}

void TheAncientOne::Consume(BaseFood& food) {
    // Copied first, so the log need not touch the food after it was consumed.
    const std::string eaten = food.gameObject().name;
    FoodConsumer::Consume(food);
    engine::Log::Info("The Antient One has consumed {}", eaten);
}

void TheAncientOne::BeConsumed() {
    IsBeingConsumed = true;
    engine::Log::Error("Impossible! The Antient One was consumed!");
}
