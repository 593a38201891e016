/*
 * Turns mouth contacts into meals and growth, and runs the timed booster effects. Trigger
 * callbacks put touched foods on nowEatingFood, the list that ManagedUpdate walks every frame to
 * drop dead entries, swallow what fits and set the solid collider. A swallowed food passes through
 * Consume, which adds its nutrition under the limits of the current game mode. Initialize has to
 * run first, since it attaches the trigger callbacks and starts the countdown that ManagedUpdate
 * finishes. Boosters run as routines whose flags, isIgnoreScale and IsShield, are read back by the
 * eating rules.
 */
#include "match/food_consumer.h"

#include "audio/agent_sound.h"
#include "config/config_battle_royale.h"
#include "config/config_time_mode.h"
#include "config/static_data.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "match/abstract_agent_holder.h"
#include "match/booster_config.h"
#include "match/food_marker.h"
#include "match/food_object.h"
#include "match/trace_creator.h"
#include "match/trigger_listener.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One buffer for every point query of the eating step: it runs on the main thread only.
std::vector<engine::Collider*>& QueryBuffer() {
    static std::vector<engine::Collider*> buffer;
    return buffer;
}

// The tag is compared first, so the component lookup is spent on food colliders alone. Gives
// nullptr for an untagged collider, a missing marker or a marker whose food is gone.
BaseFood* MarkedFood(engine::Collider& other) {
    if (!other.CompareTag(BaseFood::FOOD_TAG)) return nullptr;
    FoodMarker* marker = other.GetComponent<FoodMarker>();
    return marker ? marker->MarkingFood.Get() : nullptr;
}

// The growth limits of the special modes; nullptr in Classic.
const SpecialModeConfig* SpecialModeOf(GameMode mode) {
    switch (mode) {
        case GameMode::Classic:
            return nullptr;
        case GameMode::BattleRoyale: {
            auto config = StaticData::BattleRoyale();
            if (!config)
                throw std::runtime_error(StaticData::Unavailable("Data/ConfigBattleRoyale"));
            return config.get();
        }
        case GameMode::TimeMode: {
            auto config = StaticData::TimeMode();
            if (!config) throw std::runtime_error(StaticData::Unavailable("Data/ConfigTimeMode"));
            return config.get();
        }
    }
    // Each case above returns or throws, so this is reached by a value that is no enumerator of
    // GameMode.
    throw std::out_of_range("game mode " + std::to_string(static_cast<int>(mode)) + " is out of range");
}

}  // namespace

// BaseFood::Initialize is deliberately not called here: ManagedUpdate calls it when the countdown
// ends, and that delay is the protection. Calling this again restarts the countdown.
void FoodConsumer::Initialize() {
    baseInitTimer = INVINCIBILITY_TIME;
    // One listener is enough for the life of the body. A second one would report each contact
    // twice and run CheckFood twice for it.
    if (!m_trigger) {
        if (engine::Rigidbody* body = consumerBody.Get()) {
            TriggerListener& listener = body->gameObject().AddComponent<TriggerListener>();
            // The listener may outlive this eater (it sits on the body): reach the eater by reference.
            engine::Ref<FoodConsumer> self(this);
            listener.TriggerEnterCb = [self](engine::Collider& other) {
                if (FoodConsumer* eater = self.Get()) eater->OnMouthEnter(other);
            };
            listener.TriggerExitCb = [self](engine::Collider& other) {
                if (FoodConsumer* eater = self.Get()) eater->OnMouthExit(other);
            };
            m_trigger = &listener;
        }
    }
    if (engine::Transform* scaling = scalingObject.Get())
        Sound = scaling->gameObject().GetComponentInChildren<AgentSound>(true);
    isIgnoreScale = false;
    IsShield = false;
}

// CheckFood runs even when StartEating turned the food down, and gets nullptr when the food is
// another kind of BaseFood, such as an eater.
void FoodConsumer::OnMouthEnter(engine::Collider& other) {
    BaseFood* food = MarkedFood(other);
    if (!food) return;
    StartEating(food);
    CheckFood(dynamic_cast<FoodObject*>(food));
}

void FoodConsumer::OnMouthExit(engine::Collider& other) {
    if (BaseFood* food = MarkedFood(other)) StopEating(food);
}

float FoodConsumer::EffectiveMass() const { return isIgnoreScale ? IGNORE_SCALE_MASS : static_cast<float>(mass); }

// The food's side of the comparison is its real mass, so an eater under the Decrease booster bites
// as 50 but is still judged by its own mass when another eater wants it. At 50 it can take a food
// of mass 49, not one of 50.
bool FoodConsumer::Fits(const BaseFood& food) const { return EffectiveMass() > static_cast<float>(food.mass); }

// Lists a touched food once, however many mouth colliders report it. A refused food is not listed
// and waits for another call.
void FoodConsumer::StartEating(BaseFood* food) {
    if (!food || food->isDestroyPending() || !food->IsConsumable || food->IsShield || food == this) return;
    engine::Ref<BaseFood> ref(food);
    if (std::find(nowEatingFood.begin(), nowEatingFood.end(), ref) != nowEatingFood.end()) return;
    // A food too big for now is listed without being told of this eater. If the eater grows while
    // still touching it, ManagedUpdate finds it in the list and no new contact is needed.
    if (Fits(*food)) food->AddConsumer(*this);
    nowEatingFood.push_back(ref);
}

void FoodConsumer::StopEating(BaseFood* food) {
    if (!food) return;
    food->RemoveConsumer(*this);
    engine::Ref<BaseFood> ref(food);
    nowEatingFood.erase(std::remove(nowEatingFood.begin(), nowEatingFood.end(), ref), nowEatingFood.end());
}

bool FoodConsumer::IsFoodDeepEnough(const BaseFood& food) const {
    const engine::Collider* own = foodCollider.Get();
    const engine::Collider* other = food.foodCollider.Get();
    if (!own || !other) return false;
    const engine::Bounds eater = own->bounds();
    const engine::Bounds target = other->bounds();
    // The probe takes x and z from the eater and the height from the food, so a tall eater can
    // still take a low food. With the eater's centre at (0, 2, 0) and the food's at (0.5, 0.3, 0),
    // the probe is (0, 0.3, 0).
    const engine::Vector3 probe(eater.center.x, target.center.y, eater.center.z);
    // A collider lies within its box: a probe outside the box cannot hit it, so skip the query.
    if (target.Contains(probe)) {
        std::vector<engine::Collider*>& hits = QueryBuffer();
        engine::Physics::OverlapSphereNonAlloc(probe, 0.0f, hits);
        // The point may lie in neighbouring colliders too, so the hit counts when it is this
        // food's own collider.
        if (std::find(hits.begin(), hits.end(), other) != hits.end()) return true;
    }
    // Catches small foods off to the side of the centre. If the eater spans -2 to 2 on x and the
    // food 1 to 1.5, the probe at 0 misses it, yet the food can be wholly inside the eater's box.
    return eater.Contains(target.min()) && eater.Contains(target.max());
}

void FoodConsumer::ManagedUpdate() {
    if (baseInitTimer > 0.0f) {
        baseInitTimer -= engine::Time::deltaTime();
        // The qualified call skips this class's override, which would start the countdown over. It
        // happens once per countdown, because the outer test fails from the next frame on.
        if (baseInitTimer <= 0.0f) BaseFood::Initialize();
    }

    // Backwards, re-reading the size: eating removes entries (sometimes several).
    int bites = 0;
    for (int i = static_cast<int>(nowEatingFood.size()) - 1; i >= 0 && bites < MAX_BITES_PER_FRAME; --i) {
        // If a bite at index 5 leaves three entries, indices 4 and 3 are passed over and the walk
        // resumes at 2.
        if (i >= static_cast<int>(nowEatingFood.size())) continue;
        BaseFood* food = nowEatingFood[static_cast<std::size_t>(i)].Get();
        // A food object's destruction waits for the end of the frame, so IsBeingConsumed is what
        // keeps a second eater from swallowing it in the same frame. The entry is erased by
        // position because there may be no food left to hand to StopEating.
        if (!food || food->isDestroyPending() || !food->foodCollider || food->IsBeingConsumed) {
            nowEatingFood.erase(nowEatingFood.begin() + i);
            continue;
        }
        if (Fits(*food) && IsFoodDeepEnough(*food)) {
            Consume(*food);
            ++bites;
        }
    }

    if (engine::Collider* solid = physCollider.Get()) {
        // Judged after the bites, with the mass they gave and without the foods they removed.
        bool touchesEdible = false;
        for (const engine::Ref<BaseFood>& ref : nowEatingFood) {
            const BaseFood* food = ref.Get();
            if (food && !food->isDestroyPending() && Fits(*food)) {
                touchesEdible = true;
                break;
            }
        }
        // The two values are equal exactly when the collider is in the wrong state: on while
        // touching something edible, or off while touching nothing edible. SetEnabled is thus
        // called on a change and not every frame.
        if (solid->enabled() == touchesEdible) solid->SetEnabled(!touchesEdible);
    }
}

engine::Event<const FoodConsumer&, const BaseFood&>& FoodConsumer::OnAnyBite() {
    static engine::Event<const FoodConsumer&, const BaseFood&> event;
    return event;
}

void FoodConsumer::Consume(BaseFood& food) {
    // Listeners run first, while the food's mass, nutrition and components are still intact.
    OnAnyBite().Invoke(*this, food);
    auto* object = dynamic_cast<FoodObject*>(&food);
    if (object && object->isCoin) {
        if (engine::ParticleSystem* emitter = coinEmitter.Get()) {
            emitter->Stop();
            emitter->Play();
        }
    }
    // Read before BeConsumed: a food object's components go with its object.
    const bool isBot = food.IsBotFood();
    const std::int32_t foodNutrition = food.nutrition;
    food.BeConsumed();
    // Taken off the list at once, so the rest of this frame's eating step does not meet the food
    // again.
    StopEating(&food);

    const SpecialModeConfig* special = SpecialModeOf(StaticData::CurrentGameMode());
    if (!special) {
        mass += foodNutrition;
        nutrition += foodNutrition;
        return;
    }
    // In the special modes a bot is worth the configured pigNutrition, whatever its own nutrition.
    // Both totals stop at limitMass: a mass of 95 with a gain of 10 and a limit of 100 becomes
    // 100. Classic, above, has no limit.
    const std::int32_t gain = isBot ? special->pigNutrition : foodNutrition;
    mass = std::min(mass + gain, special->limitMass);
    nutrition = std::min(nutrition + gain, special->limitMass);
}

void FoodConsumer::SetNewScale(float newScale) {
    engine::Transform* scaling = scalingObject.Get();
    if (!scaling) return;
    // While the Decrease booster runs newScale is ignored: a saved size of 4 shows as 2 even if
    // the eater grows meanwhile.
    scaling->SetLocalScale(isIgnoreScale ? ignoreScale * 0.5f : engine::Vector3(newScale));
}

// helperValue matters to Acceleration alone, as the speed multiplier. The type comes from data
// files, so a number outside the enum is possible and throws.
void FoodConsumer::StartBoosterEffect(const BoosterInfo& booster) {
    switch (booster.boosterType) {
        case BoosterTypeEnum::Acceleration:
            FireStep(booster.timeEffects, booster.helperValue);
            return;
        case BoosterTypeEnum::Shield:
            Shield(booster.timeEffects);
            return;
        case BoosterTypeEnum::Decrease:
            IgnoreScale(booster.timeEffects);
            return;
    }
    throw std::invalid_argument("booster type " + std::to_string(static_cast<int>(booster.boosterType)) +
                                " is not a BoosterTypeEnum");
}

// Stopping the old routine discards its pending end. A 5 second boost taken at second 0 and again
// at second 3 ends at 8, where the first would otherwise have cut it off at 5.
void FoodConsumer::FireStep(float time, float multiplier) {
    StopRoutine(fireStepCoroutine);
    fireStepCoroutine = StartRoutine(FireStepRoutine(time, multiplier));
}

void FoodConsumer::Shield(float time) {
    StopRoutine(shieldCoroutine);
    shieldCoroutine = StartRoutine(ShieldRoutine(time));
}

// Restarting must not save the size again. From size 4 the body shows 2; saving that 2 would show
// 1 and hand the wrong size to OnIgnoreScaleEnded.
void FoodConsumer::IgnoreScale(float time) {
    // While one runs the body already shows half the saved size: keep the size saved at its start.
    if (IsRoutineRunning(ignoreScaleCoroutine)) {
        StopRoutine(ignoreScaleCoroutine);
    } else if (engine::Transform* scaling = scalingObject.Get()) {
        ignoreScale = scaling->localScale();
    }
    ignoreScaleCoroutine = StartRoutine(IgnoreScaleRoutine(time));
}

engine::Routine FoodConsumer::FireStepRoutine(float time, float multiplier) {
    TraceCreator* tracer = playerAgent ? playerAgent->tracer.Get() : nullptr;
    if (tracer) {
        tracer->ChangeTraces(true);
        tracer->multiplierSpeed = multiplier;
    }
    co_await engine::WaitSeconds{time};
    // Looked up again because the agent or its tracer may have been destroyed during the wait.
    tracer = playerAgent ? playerAgent->tracer.Get() : nullptr;
    if (tracer) {
        tracer->multiplierSpeed = 1.0f;
        tracer->ChangeTraces(false);
    }
}

engine::Routine FoodConsumer::ShieldRoutine(float time) {
    // StartEating of other eaters refuses a food with this flag set. It is set even when there is
    // no holder to show the shield.
    IsShield = true;
    if (AbstractAgentHolder* holder = playerAgent.Get()) holder->ActivateShield(true);
    co_await engine::WaitSeconds{time};
    if (AbstractAgentHolder* holder = playerAgent.Get()) holder->ActivateShield(false);
    IsShield = false;
}

engine::Routine FoodConsumer::IgnoreScaleRoutine(float time) {
    // The flag goes up before SetNewScale, which then shows half the saved size and ignores the
    // 1.0. It comes down before OnIgnoreScaleEnded, so an override can set a real size again.
    isIgnoreScale = true;
    SetNewScale(1.0f);
    co_await engine::WaitSeconds{time};
    isIgnoreScale = false;
    OnIgnoreScaleEnded(ignoreScale);
}

// Sound and m_trigger are not read here; Initialize finds or creates them.
void FoodConsumer::LoadConsumer(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    LoadBaseFood(r, ctx);
    ctx.Reference(r, "scalingObject", scalingObject);
    ctx.Reference(r, "consumerBody", consumerBody);
    ctx.Reference(r, "physCollider", physCollider);
    ctx.Reference(r, "coinEmitter", coinEmitter);
    ctx.Reference(r, "playerAgent", playerAgent);
}
