/*
 * Reads a list of behaviours from the template and, on waking, applies them to the object in list
 * order.
 */
#include "core/platform_specific_object.h"

#include "engine/assets/prefab.h"

void PlatformSpecificObject::Load(const engine::ConfigReader& r, engine::TemplateContext& /*ctx*/) {
    r.Field("behaviours", behaviours);
}

void PlatformSpecificObject::Awake() {
    for (PlatformSpecificManager::Behaviour behaviour : behaviours)
        PlatformSpecificManager::Apply(behaviour, gameObject());
}
