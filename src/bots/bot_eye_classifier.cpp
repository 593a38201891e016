/*
 * Turns a collider into an eye subject in steps: the tag test drops what is not food, the marker
 * leads to the food itself, and casts on that food pick the kind.
 */
#include "bots/bot_eye_classifier.h"

#include "bots/bot_food.h"
#include "engine/physics/collider.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/game_object.h"
#include "match/food_marker.h"
#include "match/food_object.h"
#include "match/player_food.h"

std::optional<EyeSubject> ClassifyForBotEye(engine::Collider& collider) {
    if (!collider.CompareTag(BaseFood::FOOD_TAG)) return std::nullopt;
    const FoodMarker* marker = collider.GetComponent<FoodMarker>();
    BaseFood* food = marker ? marker->MarkingFood.Get() : nullptr;
    if (!food || food->IsBeingConsumed || food->isDestroyPending()) return std::nullopt;
    EyeSubject subject;
    subject.mass = food->mass;
    // Remembered casts: a bot's eye asks this of every collider it sees, every scan.
    if (engine::ComponentCast<FoodObject>(food)) {
        subject.kind = EyeSubjectKind::FoodObject;
    } else if (engine::ComponentCast<BotFood>(food)) {
        subject.kind = EyeSubjectKind::Bot;
    } else if (engine::ComponentCast<PlayerFood>(food)) {
        subject.kind = EyeSubjectKind::Player;
    }
    // Tested apart from the kind, so a food that matched none of the casts above, and kept the
    // default kind, can still count as an eater.
    subject.isConsumer = engine::ComponentCast<FoodConsumer>(food) != nullptr;
    return subject;
}
