#pragma once
// What a bot's eye makes of a collider: the food marked on it (FoodMarker), as a food object, a
// bot, the player's pig or clone, or another marked food, with its mass and whether it eats.
// Unmarked colliders and foods already eaten or on their way out are not seen.
#include "bots/eye_memory.h"

#include <optional>

std::optional<EyeSubject> ClassifyForBotEye(engine::Collider& collider);
