/*
 * Builds the function that fills an EyeMemory's sightings from a physics query. Each collider
 * touched by the sphere goes to the classifier, and the recognised ones are appended to the
 * output, which is not cleared here.
 */
#include "bots/physics_eye_scanner.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

#include <memory>
#include <vector>

EyeMemory::Scanner MakePhysicsEyeScanner(EyeClassifier classifier) {
    // Copies of the returned function share this buffer, so two of them must not scan at the same
    // time.
    auto found = std::make_shared<std::vector<engine::Collider*>>();  // reused between scans
    return [classifier = std::move(classifier), found](const engine::Vector3& center, float radius,
                                                       std::vector<Sighting>& out) {
        engine::Physics::OverlapSphereNonAlloc(center, radius, *found, engine::Physics::kAllLayers,
                                               engine::QueryTriggerInteraction::Collide);
        for (engine::Collider* collider : *found) {
            // An empty classifier recognises nothing; calling it would throw
            // std::bad_function_call.
            const std::optional<EyeSubject> subject = classifier ? classifier(*collider) : std::nullopt;
            if (!subject) continue;
            Sighting s;
            s.collider = collider;
            s.subject = *subject;
            s.position = collider->transform().position();
            s.closestPoint = engine::Physics::ClosestPoint(center, *collider);
            out.push_back(s);
        }
    };
}
