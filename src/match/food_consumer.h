#pragma once
// Anything that eats: the player's pig and clone, the bots, the debug eater. The mouth is every
// trigger collider on the object of consumerBody; what touches it is listed in nowEatingFood
// (foods too big to eat included). Every managed frame the eater swallows each listed food that
// fits its mouth and has sunk deep enough into it, and switches its solid collider off while it
// touches anything it can eat so it sinks in instead of being pushed away. A newly initialised
// eater can eat at once but cannot be eaten for INVINCIBILITY_TIME seconds.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/routine.h"
#include "match/base_food.h"

#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

class AbstractAgentHolder;
class AgentSound;
class FoodObject;
class TriggerListener;
struct BoosterInfo;

class FoodConsumer : public BaseFood {
public:
    static constexpr float INVINCIBILITY_TIME = 3.0f;
    /// The mass an eater under the Decrease booster eats as.
    static constexpr float IGNORE_SCALE_MASS = 50.0f;
    /// Foods swallowed in one frame at most: an eater whose mouth closes over a crowd eats it
    /// over the next frames, so one frame's work stays bounded.
    static constexpr int MAX_BITES_PER_FRAME = 8;

    engine::Ref<engine::Transform> scalingObject;
    engine::Ref<engine::Rigidbody> consumerBody;
    engine::Ref<engine::Collider> physCollider;
    engine::Ref<engine::ParticleSystem> coinEmitter;
    engine::Ref<TriggerListener> m_trigger;
    std::vector<engine::Ref<BaseFood>> nowEatingFood;
    float baseInitTimer = 0.0f;
    engine::Event<float> OnScaleChanged;
    engine::Ref<AbstractAgentHolder> playerAgent;
    bool isIgnoreScale = false;
    engine::Vector3 ignoreScale{1.0f};
    engine::RoutineId fireStepCoroutine = 0;
    engine::RoutineId shieldCoroutine = 0;
    engine::RoutineId ignoreScaleCoroutine = 0;
    engine::Ref<AgentSound> Sound;

    /// Starts the protection countdown and attaches the mouth (see the banner).
    void Initialize() override;
    /// The eating step.
    void ManagedUpdate() override;
    /// Called on every new mouth contact, with the food when it is a FoodObject.
    virtual void CheckFood(FoodObject* /*food*/) {}
    /// The base growth step; overrides call it first.
    virtual void Consume(BaseFood& food);
    /// Every bite of every eater, before the food is consumed (reports, statistics).
    static engine::Event<const FoodConsumer&, const BaseFood&>& OnAnyBite();
    virtual std::string GetConsumerName() const = 0;

    /// 50 under the Decrease booster, else mass.
    float EffectiveMass() const;
    /// Strictly smaller than the effective mass: equal masses never eat each other.
    bool Fits(const BaseFood& food) const;
    /// The eater's centre stands over the food's collider at the food's mid-height, or the
    /// eater's box holds the food's whole box.
    bool IsFoodDeepEnough(const BaseFood& food) const;
    void StartEating(BaseFood* food);
    void StopEating(BaseFood* food);

    /// Starts the booster's timed effect, stopping a running one of the same kind first.
    void StartBoosterEffect(const BoosterInfo& booster);
    void FireStep(float time, float multiplier);
    void Shield(float time);
    void IgnoreScale(float time);
    /// Sets the visual size; under the Decrease booster it shows half the saved size instead.
    virtual void SetNewScale(float newScale);

protected:
    /// When the Decrease booster ends; `savedScale` is the scale saved at its start.
    virtual void OnIgnoreScaleEnded(const engine::Vector3& /*savedScale*/) {}
    /// "scalingObject", "consumerBody", "physCollider", "coinEmitter", "playerAgent" references
    /// and the BaseFood fields.
    void LoadConsumer(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    engine::Routine FireStepRoutine(float time, float multiplier);
    engine::Routine ShieldRoutine(float time);
    engine::Routine IgnoreScaleRoutine(float time);
    void OnMouthEnter(engine::Collider& other);
    void OnMouthExit(engine::Collider& other);
};
