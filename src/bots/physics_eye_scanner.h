#pragma once
// The eye memory's scan through the physics layer: one sphere overlap on all layers, triggers
// included, turned into sightings. Which colliders carry a marked food, and what that food is,
// is the eating code's answer (the classifier); colliders it does not recognise are ignored.
#include "bots/eye_memory.h"

#include <functional>
#include <optional>

/// What the food marked on this collider's object is, or nothing when it carries none.
using EyeClassifier = std::function<std::optional<EyeSubject>(engine::Collider& collider)>;

EyeMemory::Scanner MakePhysicsEyeScanner(EyeClassifier classifier);
