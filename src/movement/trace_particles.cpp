/*
 * Keeps a body's normal and fire trail particles matched to its TraceCreator's flags. Start
 * applies the first state, RefreshFor applies one on request from movement, and LateUpdate
 * compares the flags with the last applied pair to catch changes made elsewhere.
 */
#include "movement/trace_particles.h"

#include "engine/assets/prefab.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "match/trace_creator.h"

namespace {

// "Playing" means emitting: a stopped trail still has live particles fading out, and it must be
// started again as soon as it is wanted.
void PlayWhile(const std::vector<engine::Ref<engine::ParticleSystem>>& systems, bool wanted) {
    for (const auto& ref : systems) {
        engine::ParticleSystem* system = ref.Get();
        if (!system) continue;
        // Acting only on a difference keeps repeated refreshes from restarting a running trail.
        if (wanted && !system->isEmitting()) system->Play();
        if (!wanted && system->isEmitting()) system->Stop();
    }
}

}  // namespace

void TraceParticles::Refresh(bool isActivate, bool isFire) {
    // At most one list is wanted at a time, so switching isFire on an active trail stops one list
    // and starts the other in the same call.
    PlayWhile(traceParticles, isActivate && !isFire);
    PlayWhile(traceFireParticles, isActivate && isFire);
    m_applied = true;
    m_appliedActivate = isActivate;
    m_appliedFire = isFire;
}

void TraceParticles::RefreshFor(const TraceCreator& tracer) {
    if (TraceParticles* trails = tracer.GetComponent<TraceParticles>())
        trails->Refresh(tracer.isActivate, tracer.isFire);
}

void TraceParticles::Start() {
    const TraceCreator* tracer = GetComponent<TraceCreator>();
    // Without a tracer both flags are false, which stops any system already emitting.
    Refresh(tracer && tracer->isActivate, tracer && tracer->isFire);
}

void TraceParticles::LateUpdate() {
    const TraceCreator* tracer = GetComponent<TraceCreator>();
    if (!tracer) return;
    if (m_applied && tracer->isActivate == m_appliedActivate && tracer->isFire == m_appliedFire) return;
    Refresh(tracer->isActivate, tracer->isFire);
}

void TraceParticles::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.ReferenceList(r, "traceParticles", traceParticles);
    ctx.ReferenceList(r, "traceFireParticles", traceFireParticles);
}
