#include "runner/autopilot.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/game_object.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "match/base_food.h"
#include "match/food_consumer.h"
#include "match/food_marker.h"
#include "match/player_food.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <limits>

namespace {

engine::Vector2 Flat(const engine::Vector3& v) { return {v.x, v.z}; }

engine::Vector2 Normalised(const engine::Vector2& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : engine::Vector2(0.0f);
}

}  // namespace

Autopilot::Decision Autopilot::Decide(const PlayerFood& pig, float viewRadius) {
    Decision decision;
    const engine::Collider* own = pig.foodCollider.Get();
    if (!own) return decision;
    const engine::Vector3 position = own->bounds().center;
    const float myMass = pig.EffectiveMass();
    const float mySize = std::max(own->bounds().extents.x, own->bounds().extents.z);
    const float dt = engine::Time::deltaTime();

    struct Danger {
        engine::Vector2 offset;
        float reach;
    };
    struct Candidate {
        BaseFood* food;
        engine::Vector2 offset;
        float distance;
        float score;
    };
    std::vector<Danger> dangers;
    std::vector<Candidate> candidates;
    engine::Vector2 flee{0.0f};
    const float now = engine::Time::time();
    std::erase_if(m_givenUp, [now](const auto& entry) { return !entry.first || entry.second < now; });
    for (engine::Collider* collider : engine::Physics::OverlapSphere(position, viewRadius, engine::Layers::kAll,
                                                                     engine::QueryTriggerInteraction::Collide)) {
        const FoodMarker* marker = collider->gameObject().GetComponent<FoodMarker>();
        BaseFood* food = marker ? marker->MarkingFood.Get() : nullptr;
        if (!food || food == &pig || food->IsBeingConsumed) continue;
        // Remembered casts: the pilot asks this of everything in view every frame.
        if (auto* other = engine::ComponentCast<PlayerFood>(food); other && other->isClone) continue;
        const engine::Vector2 offset = Flat(collider->bounds().center - position);
        const float distance = std::max(glm::length(offset), 0.01f);
        const FoodConsumer* otherPig = engine::ComponentCast<FoodConsumer>(food);
        const bool isPig = otherPig != nullptr;
        // A pig under the shrink booster looks small but bites as if it were heavy: what counts is
        // whether it could swallow us, not how big it looks.
        if (isPig && (static_cast<float>(food->mass) >= myMass ||
                      otherPig->EffectiveMass() > static_cast<float>(pig.mass))) {
            // Danger grows as a bigger pig comes closer; beyond a few body lengths it is ignored.
            const float otherSize = std::max(collider->bounds().extents.x, collider->bounds().extents.z);
            const float reach = 4.0f * (mySize + otherSize);
            if (distance < reach) flee -= offset / distance * (1.0f - distance / reach);
            dangers.push_back({offset, reach});
            continue;
        }
        if (static_cast<float>(food->mass) >= myMass || !food->IsConsumable || food->IsShield) continue;
        // Food only near the edge of the view could have a bigger pig just out of sight behind it,
        // and stepping toward it would bring the pig into sight and turn us back.
        if (distance > TARGET_VIEW_SHARE * viewRadius) continue;
        if (m_givenUp.count(engine::Ref<BaseFood>(food))) continue;
        // Near things first: a bite in hand is worth two in the next field. Bigger bites and pigs
        // weigh a little more.
        const float worth = std::sqrt(static_cast<float>(std::max(food->nutrition, 1))) * (isPig ? 1.5f : 1.0f);
        candidates.push_back({food, offset, distance, worth / (distance + mySize)});
    }

    // Food whose way passes where a bigger pig would make us run is not worth going for: going
    // for it and running from the pig would take turns for ever.
    auto guarded = [&](const Candidate& c) {
        for (const Danger& d : dangers) {
            const float along = std::clamp(glm::dot(d.offset, c.offset) / (c.distance * c.distance), 0.0f, 1.0f);
            const float closest = glm::length(d.offset - c.offset * along);
            // Only a way that leads toward the pig counts: running off past food is fine.
            if (closest < FLEE_START_REACH * d.reach && closest < glm::length(d.offset) - 0.5f) return true;
        }
        return false;
    };
    const Candidate* best = nullptr;
    const Candidate* current = nullptr;
    for (const Candidate& c : candidates) {
        if (guarded(c)) continue;
        if (!best || c.score > best->score) best = &c;
        if (c.food == m_target.Get()) current = &c;
    }
    // Keep the target in hand unless something clearly better turns up.
    if (current && best && best->score < current->score * SWITCH_FACTOR) best = current;

    const float danger = glm::length(flee);
    m_fleeTimer -= dt;
    if (danger > FLEE_START || (m_fleeing && (m_fleeTimer > 0.0f || danger > FLEE_END))) {
        if (!m_fleeing) {
            m_fleeing = true;
            m_fleeTimer = FLEE_COMMIT_SECONDS;
        }
        if (danger > 1e-4f) m_fleeDirection = flee / danger;
        // Once safe, roaming goes on the same way for a stride instead of straight back in.
        m_wander = m_fleeDirection;
        m_wanderTimer = WANDER_AFTER_FLIGHT_SECONDS;
        decision.fleeing = true;
        decision.direction = m_fleeDirection;
        // A bite on the way out is fine, as long as it does not turn the flight round.
        if (best && glm::dot(best->offset / best->distance, m_fleeDirection) > 0.3f)
            decision.direction = Normalised(m_fleeDirection + best->offset / best->distance * 0.5f);
        return decision;
    }
    m_fleeing = false;
    if (best) {
        decision.hasTarget = true;
        decision.direction = best->offset / best->distance;
        TrackProgress(best->food, best->distance);
    } else {
        // Nothing in view: roam in long, gently turning strides.
        m_wanderTimer -= dt;
        if (m_wanderTimer <= 0.0f) {
            m_wanderTimer = engine::Random::Range(2.0f, 4.0f);
            const float turn = engine::Random::Range(-0.8f, 0.8f);
            m_wander = {m_wander.x * std::cos(turn) - m_wander.y * std::sin(turn),
                        m_wander.x * std::sin(turn) + m_wander.y * std::cos(turn)};
        }
        decision.direction = Normalised(m_wander);
    }
    return decision;
}

void Autopilot::TrackProgress(BaseFood* target, float distance) {
    if (m_target.Get() != target) {
        m_target = target;
        m_bestDistance = distance;
        m_progressTimer = 0.0f;
        return;
    }
    if (distance < m_bestDistance - 0.5f) {
        m_bestDistance = distance;
        m_progressTimer = 0.0f;
        return;
    }
    m_progressTimer += engine::Time::deltaTime();
    if (m_progressTimer > 1.5f) {
        m_givenUp[m_target] = engine::Time::time() + 12.0f;
        m_target.Reset();
    }
}

void Autopilot::Drive(const Decision& decision, float joystickPixels) {
    if (!m_down) {
        m_origin = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
        engine::Input::SetMousePosition(m_origin);
        engine::Input::SetMouseButton(0, true);
        m_down = true;
        return;
    }
    // Just inside the joystick's rim: full speed without dragging the centre along.
    engine::Input::SetMousePosition(m_origin + decision.direction * joystickPixels * 0.98f);
}

void Autopilot::Release() {
    if (!m_down) return;
    engine::Input::SetMouseButton(0, false);
    m_down = false;
}
