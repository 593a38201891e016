#pragma once
// The split: a pig of more than twice its base mass shoots a clone carrying about 45 % of its
// mass out of its snout. The clone slides forward, then follows the player's controls; it eats
// and can be eaten on its own, and is the pig's spare life.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <functional>

namespace engine {
class ConfigReader;
class NavMeshAgent;
class TemplateContext;
}  // namespace engine

class PlayerFood;

class PlayerCloner : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PlayerCloner";
    /// Seconds between splits.
    static constexpr float CLONE_COOLDOWN = 10.0f;
    /// Share of the pig's mass a clone carries.
    static constexpr float CLONE_MASS_SHARE = 0.45f;

    float impulseValue = 10.0f;
    /// Seconds for the slide speed to fall by impulseValue.
    float impulseFadeValue = 0.1f;
    bool IsCloneControlable = false;
    float Cooldown = 0.0f;
    engine::Ref<engine::NavMeshAgent> cloneAgent;
    float cloneAgentImpulse = 0.0f;
    std::function<void()> OnFinishImpulse;

    bool CloneExists() const { return m_exists; }
    /// Setting false also forgets the agent and the control.
    void SetCloneExists(bool exists);
    bool CanMakeNewClone() const;
    /// The clone button: nothing unless CanMakeNewClone.
    void MakeNewClone();
    /// Makes the clone with mass m (the end of the split animation calls this).
    void ShootNewClone(std::int32_t m);

    void Update() override;
    /// Fields "impulseValue", "impulseFadeValue".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    bool m_exists = false;
};
