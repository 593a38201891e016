/*
 * Splits the player's pig in two and pushes the new half forward. MakeNewClone starts the cooldown
 * and asks the pig to give up mass; the pig's split animation calls back into ShootNewClone, which
 * copies the body, gives it an actor with its own PlayerFood and records the clone. Update then
 * slides the clone's agent until the impulse is spent, and only then hands over control.
 * SetCloneExists(false) ends the cycle when the clone is eaten.
 */
#include "match/player_cloner.h"

#include "audio/agent_sound.h"
#include "config/config_player.h"
#include "config/static_data.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/transform_tweens.h"
#include "match/abstract_agent_holder.h"
#include "match/food_marker.h"
#include "match/food_spawner.h"
#include "match/mass_rules.h"
#include "match/match_hooks.h"
#include "match/player_food.h"
#include "match/player_systems.h"
#include "match/trigger_listener.h"
#include "progression/body_view.h"
#include "progression/achievement_manager.h"

namespace {

// The body of the pig: the object its agent holder sits on, else the object it scales.
engine::GameObject* BodyOf(const PlayerFood& pig) {
    if (AbstractAgentHolder* holder = pig.playerAgent.Get()) return &holder->gameObject();
    if (engine::Transform* scaling = pig.scalingObject.Get()) return &scaling->gameObject();
    return nullptr;
}

template <class T>
void RemoveAll(engine::GameObject& root) {
    for (T* component : root.GetComponentsInChildren<T>(true)) root.scene().DestroyImmediate(*component);
}

}  // namespace

void PlayerCloner::SetCloneExists(bool exists) {
    m_exists = exists;
    if (!exists) {
        cloneAgent.Reset();
        IsCloneControlable = false;
    }
}

bool PlayerCloner::CanMakeNewClone() const {
    PlayerFood* pig = PlayerSystems::Food();
    if (!pig || m_exists || Cooldown > 0.0f) return false;
    const std::int32_t base = PlayerFood::InitialMass();
    // The same as mass > 2 * base, written without doubling. With a base of 100, 200 is refused
    // and 201 is enough, so both halves can keep at least the base.
    return base < pig->mass - base;
}

void PlayerCloner::MakeNewClone() {
    if (!CanMakeNewClone()) return;
    // Set before the animation starts: m_exists stays false until the clone is shot, so only the
    // cooldown stops a second split in between.
    Cooldown = CLONE_COOLDOWN;
    // The callbacks run later, from a tween and from Update, so they hold a checked reference
    // rather than a bare this.
    engine::Ref<PlayerCloner> self(this);
    PlayerSystems::Food()->GiveMassForClone([self](std::int32_t m) {
        if (PlayerCloner* cloner = self.Get()) cloner->ShootNewClone(m);
    });
    OnFinishImpulse = [self] {
        if (PlayerCloner* cloner = self.Get()) cloner->IsCloneControlable = true;
    };
}

void PlayerCloner::ShootNewClone(std::int32_t m) {
    // Looked up again, because this usually runs some frames after MakeNewClone.
    PlayerFood* pig = PlayerSystems::Food();
    engine::GameObject* body = pig ? BodyOf(*pig) : nullptr;
    if (!body) {
        engine::Log::Error("PlayerCloner: the player's pig has no body to copy");
        return;
    }
    engine::Scene& scene = body->scene();
    engine::GameObject* copy = engine::InstantiateCopy(*body, body->transform().parent());
    if (!copy) return;
    // The copy is built from the template: it wears the pig's skin again.
    BodyView* look = body->GetComponentInChildren<BodyView>(true);
    if (BodyView* copyLook = copy->GetComponentInChildren<BodyView>(true); look && copyLook) {
        copyLook->currentSkinIndex = look->currentSkinIndex;
        copyLook->ApplyCurrentSkin();
    }
    engine::GameObject& cloneObject = scene.CreateGameObject("Player Clone", pig->transform().parent());
    if (FoodSpawner* spawner = FoodSpawner::Instance()) {
        spawner->AddToShutDownList(cloneObject);
        spawner->AddToShutDownList(*copy);
    }

    // The copy must neither be found by mouths, nor eat, nor listen until it is set up anew.
    RemoveAll<FoodMarker>(*copy);
    // Removed at once rather than at a later time, so the component searches and the movement hook
    // below work on a body already stripped.
    RemoveAll<TriggerListener>(*copy);
    RemoveAll<engine::AudioListener>(*copy);
    copy->tag = "Untagged";

    engine::Collider* mouth = nullptr;
    engine::Collider* solid = nullptr;
    // The first trigger found becomes the mouth and the first non-trigger the solid body; further
    // colliders are ignored.
    for (engine::Collider* collider : copy->GetComponentsInChildren<engine::Collider>(true)) {
        if (collider->isTrigger()) {
            if (!mouth) mouth = collider;
        } else if (!solid) {
            solid = collider;
        }
    }
    if (mouth) mouth->gameObject().tag = "Untagged";
    auto* agent = copy->GetComponentInChildren<engine::NavMeshAgent>(true);
    if (MatchHooks::setUpCloneMovement)
        MatchHooks::setUpCloneMovement(cloneObject, agent, copy->GetComponentInChildren<engine::Animator>(true), mouth);

    PlayerFood& clone = cloneObject.AddComponent<PlayerFood>();
    clone.foodCollider = mouth;
    clone.consumerBody = copy->GetComponentInChildren<engine::Rigidbody>(true);
    clone.physCollider = solid;
    clone.coinEmitter = copy->GetComponentInChildren<engine::ParticleSystem>(true);
    clone.scalingObject = &copy->transform();
    clone.playerAgent = copy->GetComponent<AbstractAgentHolder>();
    // Must be set before Initialize, which would otherwise reset the mass to the starting value
    // and run the set-up meant for the main pig.
    clone.isClone = true;
    clone.foodType = pig->foodType;
    clone.mass = clone.nutrition = m;

    auto player = StaticData::Player();
    const float factor = player ? player->deltaScaleForExtraMass : 0.0f;
    // The copy starts at the pig's size and springs to its own: with a base of 100, m = 150 and a
    // factor of 0.01, it ends at 1.5.
    engine::tween::DOScale(copy->transform(), MassRules::ScaleFor(m - PlayerFood::InitialMass(), factor), 0.5f)
        .SetEase(engine::Ease::OutElastic);
    // Moves the copy ahead by the body's own length scale, so a larger pig shoots its clone
    // further out.
    copy->transform().SetPosition(copy->transform().position() +
                                  body->transform().forward() * body->transform().localScale().z);

    cloneAgent = agent;
    cloneAgentImpulse = impulseValue;
    clone.Initialize();
    if (AgentSound* sound = pig->Sound.Get()) sound->Play(AgentSound::Sound::Clone);
    m_exists = true;
    AchievementManager::UpdateAchievementProgress(AchievementsName::genetic_engineering, 1);
}

void PlayerCloner::Update() {
    const float dt = engine::Time::deltaTime();
    if (engine::NavMeshAgent* agent = cloneAgent.Get(); agent && cloneAgentImpulse > 0.0f) {
        // The speed falls by 1 every impulseFadeValue seconds. With the defaults of 10 and 0.1 the
        // slide lasts about one second and covers about 5 units. A clone eaten on the way has its
        // agent forgotten, so the slide stops and control is never granted.
        agent->Move(agent->transform().forward() * cloneAgentImpulse * dt);
        cloneAgentImpulse -= dt / impulseFadeValue;
        if (cloneAgentImpulse <= 0.0f && OnFinishImpulse) {
            // Moved out and cleared before the call, so it runs once and may itself set a new
            // callback.
            auto finish = std::move(OnFinishImpulse);
            OnFinishImpulse = nullptr;
            finish();
        }
    }
    if (Cooldown > 0.0f) Cooldown -= dt;
}

void PlayerCloner::Load(const engine::ConfigReader& r, engine::TemplateContext& /*ctx*/) {
    r.Field("impulseValue", impulseValue);
    r.Field("impulseFadeValue", impulseFadeValue);
    // Update divides by this value. The negated test also rejects NaN, which a plain <= 0 would
    // let through.
    if (!(impulseFadeValue > 0.0f)) r.Fail("impulseFadeValue", "must be above 0");
}
