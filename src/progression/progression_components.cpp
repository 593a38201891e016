#include "progression/progression_components.h"

#include "engine/assets/prefab.h"
#include "progression/body_view.h"
#include "progression/lives.h"

void RegisterProgressionComponents() {
    engine::RegisterComponent<BodyView>();
    engine::RegisterComponent<Lives>();
}
