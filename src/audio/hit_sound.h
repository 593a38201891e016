#pragma once
// Marks a scene object whose touch by the player's body gives a thud (the pig's Hit sound).
// Anything too big to swallow thuds as well; this marks the things that should also thud when
// they fit (a bell, a drum). `impulseThreshold` is kept for a designer's gate by contact strength.
#include "engine/scene/component.h"

namespace engine {
class Collider;
class ConfigReader;
class TemplateContext;
}  // namespace engine

class HitSound final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "HitSound";

    float impulseThreshold = 0.5f;

    /// Whether the collider's object or one of its parents carries an enabled HitSound.
    static bool Carries(const engine::Collider& collider);

    /// "impulseThreshold".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
