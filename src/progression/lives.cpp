#include "progression/lives.h"

#include "core/persisted_keys.h"
#include "engine/scene/scene.h"

#include <algorithm>

Lives* Lives::Instance() {
    static engine::Ref<Lives> cached;
    if (Lives* live = cached.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    cached = scene ? scene->FindObjectOfType<Lives>() : nullptr;
    return cached.Get();
}

std::int32_t Lives::Available() const { return PersistedKeys::Lives_Available.Get(); }

void Lives::UseLife() {
    PersistedKeys::Lives_Available.Set(std::max(0, Available() - 1));
    OnAvailableValueChanged.Invoke();
}
