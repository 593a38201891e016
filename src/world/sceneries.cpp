/*
 * Switches backdrops by type. Show and Hide look up a setup in the list that Load filled from the
 * config, then toggle its group; Show also copies the setup's pose to the main camera. Showing one
 * backdrop does not hide another, so the caller has to pair the calls. Instance gives other code
 * access to the component without passing it around.
 */
#include "world/sceneries.h"

#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

// Holds just the plain field of a setup. The object references cannot be read this way, since they
// are resolved through the TemplateContext in Load.
struct SetupRecord {
    Sceneries::Type type = Sceneries::Type::Loading;
    void Read(engine::ConfigReader& r) { r.Field("type", type); }
};

}  // namespace

Sceneries* Sceneries::Instance() {
    static engine::Ref<Sceneries> cached;
    // A component already marked for destruction is still reachable, so it is refused here and the
    // active scene is searched again.
    if (Sceneries* live = cached.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    cached = scene ? scene->FindObjectOfType<Sceneries>(true) : nullptr;
    return cached.Get();
}

Sceneries::Setup* Sceneries::GetSetup(Type type) {
    for (Setup& setup : setups)
        if (setup.type == type) return &setup;
    return nullptr;
}

void Sceneries::Show(Type type) {
    Setup* setup = GetSetup(type);
    if (!setup) {
        engine::Log::Error("Sceneries: no setup of type {}", static_cast<int>(type));
        return;
    }
    // The pose and the group are independent: without a camera or a pose the view stays where it
    // is, and the group is still activated.
    if (engine::Camera* camera = mainCamera.Get(); camera && setup->cameraTr)
        camera->transform().SetPositionAndRotation(setup->cameraTr->position(), setup->cameraTr->rotation());
    if (engine::GameObject* group = setup->group.Get()) group->SetActive(true);
}

void Sceneries::Hide(Type type) {
    Setup* setup = GetSetup(type);
    if (!setup) {
        engine::Log::Error("Sceneries: no setup of type {}", static_cast<int>(type));
        return;
    }
    if (engine::GameObject* group = setup->group.Get()) group->SetActive(false);
}

void Sceneries::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "mainCamera", mainCamera);
    // Without the key the present list stays as it is; an empty array clears it.
    if (!r.Has("setups")) return;
    const nlohmann::json& list = r.node().at("setups");
    const std::string where = r.FieldPath("setups");
    if (!list.is_array()) r.Fail(where, "expected an array of setups");
    // The vector gets its final size before the loop, so the members handed to ctx.Reference do
    // not move in memory while later entries are loaded.
    setups.assign(list.size(), Setup{});
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The path names the entry, for example "setups[1]", so an error in a nested field can be
        // located.
        engine::ConfigReader item(list[i], r.file(), where + "[" + std::to_string(i) + "]");
        SetupRecord record;
        item.Value(record);
        setups[i].type = record.type;
        ctx.Reference(item, "cameraTr", setups[i].cameraTr);
        ctx.Reference(item, "group", setups[i].group);
    }
}
