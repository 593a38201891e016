#pragma once
// The trail particles of a pig's body. The pig's TraceCreator (on the same object) says what is
// wanted: trails while the pig runs (isActivate), fire trails instead of normal ones while the
// speed booster runs (isFire). This component plays and stops the particle systems to match,
// at once when movement refreshes it and otherwise after all updates of a frame in which the
// wish changed (a booster ending while nothing moves).
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <vector>

namespace engine {
class ConfigReader;
class ParticleSystem;
class TemplateContext;
}  // namespace engine

class TraceCreator;

class TraceParticles final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "TraceParticles";

    std::vector<engine::Ref<engine::ParticleSystem>> traceParticles;
    /// Empty when the body has no fire trails.
    std::vector<engine::Ref<engine::ParticleSystem>> traceFireParticles;

    /// Brings the particles in line with the wish.
    void Refresh(bool isActivate, bool isFire);
    /// Refreshes the trails on the tracer's object, when it has any.
    static void RefreshFor(const TraceCreator& tracer);

    void Start() override;
    void LateUpdate() override;

    /// Reference lists "traceParticles" and "traceFireParticles".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    bool m_applied = false;
    bool m_appliedActivate = false;
    bool m_appliedFire = false;
};
