/*
 * Tells whether a collider belongs to a marked object by searching it and its parents; a mark that
 * is disabled or on an inactive object does not count.
 */
#include "audio/hit_sound.h"

#include "engine/assets/config_reader.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

bool HitSound::Carries(const engine::Collider& collider) {
    const HitSound* hit = collider.gameObject().GetComponentInParent<HitSound>();
    return hit && hit->isActiveAndEnabled();
}

void HitSound::Load(const engine::ConfigReader& r, engine::TemplateContext&) {
    r.Field("impulseThreshold", impulseThreshold, 0.0f, 1000.0f);
}
