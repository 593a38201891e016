/*
 * Dresses a body by changing the mesh and colour of its model's parts and by showing extra objects
 * that belong to the skin. Load reads the slots and skins through small record types and compares
 * the number of skins with the catalogue. Applying a skin hides the extras built so far, sets the
 * slots, builds the new skin's extras if they do not exist yet and shows them. m_added keeps the
 * extras by skin index, so returning to an earlier skin reuses them.
 */
#include "progression/body_view.h"

#include "config/config_skins.h"
#include "config/static_data.h"
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <array>
#include <string_view>

namespace {

// The order must match PartType, because the index found here is cast straight to the enumeration:
// "Head" is at index 2 and PartType::Head is 2.
constexpr std::array<std::string_view, 8> kPartTypeNames = {
    "Unknown", "Main", "Head", "LegFrontLeft", "LegFrontRight", "LegRearLeft", "LegRearRight", "Special"};

void ReadPartType(engine::ConfigReader& r, BodyView::PartType& type) {
    // Only a string goes through the name table; a number or a missing field is left to the plain
    // read at the end.
    if (r.Has("type") && r.node().at("type").is_string()) {
        std::string name;
        r.Field("type", name);
        for (std::size_t i = 0; i < kPartTypeNames.size(); ++i)
            if (kPartTypeNames[i] == name) {
                type = static_cast<BodyView::PartType>(i);
                return;
            }
        r.Fail(r.FieldPath("type"), "unknown part type \"" + name + "\"");
    }
    r.Field("type", type);
}

// BodyView's own structs have no Read, so each record type here wraps one and gives the config
// reader a Read to call. Load then unwraps the values into the public lists.
struct PartRecord {
    BodyView::BodyPartObject value;
    void Read(engine::ConfigReader& r) {
        ReadPartType(r, value.type);
        r.Required("part", value.part);
    }
};

struct SetupRecord {
    BodyView::Skin::BodyPartSetup value;
    void Read(engine::ConfigReader& r) {
        ReadPartType(r, value.type);
        // A missing "mesh" or "color" leaves its optional empty, which ApplyCurrentSkin takes as
        // "do not touch", not as a default value.
        if (r.Has("mesh")) {
            std::string mesh;
            r.Field("mesh", mesh);
            value.mesh = engine::Primitives::Parse(mesh);
            if (!value.mesh) r.Fail(r.FieldPath("mesh"), "unknown mesh '" + mesh + "'");
        }
        if (r.Has("color")) {
            engine::Color color;
            r.Field("color", color);
            value.color = color;
        }
    }
};

struct ModelPartRecord {
    engine::Model::Part value;
    void Read(engine::ConfigReader& r) { engine::ReadModelPart(r, value); }
};

struct AddObjectRecord {
    BodyView::Skin::AddObject value;
    void Read(engine::ConfigReader& r) {
        r.Field("attach", value.attach);
        std::vector<ModelPartRecord> records;
        r.Required("parts", records);
        for (ModelPartRecord& p : records) value.parts.push_back(std::move(p.value));
    }
};

struct SkinRecord {
    BodyView::Skin value;
    void Read(engine::ConfigReader& r) {
        std::vector<SetupRecord> setups;
        r.Field("parts", setups);
        for (SetupRecord& s : setups) value.parts.push_back(s.value);
        std::vector<AddObjectRecord> added;
        r.Field("addObjects", added);
        for (AddObjectRecord& a : added) value.addObjects.push_back(std::move(a.value));
    }
};

}  // namespace

// Goes from the type to its slot, then to the named model part and the renderer under it, and
// gives nullptr when a link is missing.
engine::MeshRenderer* BodyView::MeshFilter(PartType type) const {
    auto* model = gameObject().GetComponentInChildren<engine::Model>(true);
    if (!model) return nullptr;
    for (const BodyPartObject& slot : parts) {
        if (slot.type != type) continue;
        engine::Transform* part = model->FindPart(slot.part);
        // The first slot of the type decides: if its part is missing, a later slot of the same
        // type is not tried.
        if (!part) return nullptr;
        return part->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    }
    return nullptr;
}

void BodyView::ApplyCurrentSkin() {
    // Returns before anything is hidden, so with five skins an index of -1 or 5 leaves the body
    // dressed as it was.
    if (currentSkinIndex < 0 || currentSkinIndex >= static_cast<std::int32_t>(skins.size())) return;
    // Goes through the extras of every skin, because currentSkinIndex already holds the new skin
    // and the previous one is not remembered.
    for (const auto& built : m_added)
        if (built)
            for (const engine::Ref<engine::GameObject>& object : *built)
                if (object) object->SetActive(false);
    const Skin& skin = skins[static_cast<std::size_t>(currentSkinIndex)];
    for (const BodyPartObject& slot : parts) {
        for (const Skin::BodyPartSetup& setup : skin.parts) {
            if (setup.type != slot.type) continue;
            if (engine::MeshRenderer* renderer = MeshFilter(slot.type)) {
                if (setup.mesh) renderer->mesh = engine::Primitives::Get(*setup.mesh);
                if (setup.color) renderer->material.color = *setup.color;
            }
            // The first setup of a matching type wins; a later one for the same type is ignored.
            break;
        }
    }
    // Must run before the loop below, which dereferences this skin's entry in m_added. The call
    // sizes the list and fills the entry, even for a skin with no extras.
    BuildAddObjects(currentSkinIndex);
    for (const engine::Ref<engine::GameObject>& object : *m_added[static_cast<std::size_t>(currentSkinIndex)])
        if (object) object->SetActive(true);
}

void BodyView::ApplyRandomNonPlayerSkin() {
    const auto catalogue = StaticData::Skins();
    // Without a catalogue the player is taken to wear skin 0.
    const std::int32_t player = catalogue ? catalogue->AppliedItemIndex() : 0;
    const auto count = static_cast<std::int32_t>(skins.size());
    // With one skin (or none) there is nothing else to wear; the body keeps its own look.
    if (count < 2) return;
    // One uniform draw among the skins other than the player's, with no retry loop.
    std::int32_t index = 0;
    if (player >= 0 && player < count) {
        // Draws from one value fewer and steps over the player's skin. With 5 skins and the player
        // in 2, the draw is 0 to 3: 0 and 1 stay, 2 and 3 become 3 and 4, so the four other skins
        // are equally likely.
        index = engine::Random::Range(0, count - 1);
        if (index >= player) ++index;
    } else {
        // The player's index is outside this body's list, so there is no skin to leave out.
        index = engine::Random::Range(0, count);
    }
    currentSkinIndex = index;
    ApplyCurrentSkin();
}

std::vector<engine::GameObject*> BodyView::AddedObjects(std::int32_t skinIndex) const {
    std::vector<engine::GameObject*> out;
    // m_added is empty until a skin is first applied, so an index that is valid for skins can
    // still be out of range here.
    if (skinIndex < 0 || static_cast<std::size_t>(skinIndex) >= m_added.size() || !m_added[skinIndex]) return out;
    for (const engine::Ref<engine::GameObject>& object : *m_added[skinIndex])
        if (object) out.push_back(object.Get());
    return out;
}

void BodyView::BuildAddObjects(std::int32_t skinIndex) {
    // Resizing to the same length keeps the entries already built.
    m_added.resize(skins.size());
    auto& built = m_added[static_cast<std::size_t>(skinIndex)];
    if (built) return;
    // Marks the skin as built before its objects are made. An empty optional means "not built
    // yet", while an empty list inside it means "built, with no extras", so such a skin is not
    // processed again.
    built.emplace();
    auto* model = gameObject().GetComponentInChildren<engine::Model>(true);
    const Skin& skin = skins[static_cast<std::size_t>(skinIndex)];
    for (std::size_t k = 0; k < skin.addObjects.size(); ++k) {
        const Skin::AddObject& add = skin.addObjects[k];
        engine::Transform* attach = model && !add.attach.empty() ? model->FindPart(add.attach) : nullptr;
        // An attach name the model does not have falls back to the model itself, as an empty name
        // does; with no model the body's own transform is the parent.
        engine::Transform* parent = attach ? attach : (model ? &model->transform() : &transform());
        engine::GameObject& object =
            scene().CreateGameObject("Skin" + std::to_string(skinIndex) + "_" + std::to_string(k), parent);
        object.layer = gameObject().layer;
        // The parts are in the model's space; under a part's pivot (unscaled, at its place in
        // the model) they are moved back by the pivot, so they sit right and turn with the part.
        if (attach) object.transform().SetLocalPosition(-attach->localPosition());
        engine::Model& look = object.AddComponent<engine::Model>();
        look.parts = add.parts;
        look.Build();
        built->push_back(engine::Ref<engine::GameObject>(object));
    }
}

void BodyView::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    std::vector<PartRecord> records;
    r.Field("parts", records);
    // Emptied first, so a repeated Load replaces the slots instead of adding to them; the skins
    // below are treated the same way.
    parts.clear();
    for (PartRecord& record : records) parts.push_back(record.value);
    std::vector<SkinRecord> skinRecords;
    r.Field("skins", skinRecords);
    skins.clear();
    for (SkinRecord& record : skinRecords) skins.push_back(std::move(record.value));
    // The index is not checked here; ApplyCurrentSkin does nothing for one outside the list.
    r.Field("currentSkinIndex", currentSkinIndex);
    // The same index picks the skin in the catalogue and here: a short list would dress a pig
    // in nothing, or in another skin's look.
    if (const auto catalogue = StaticData::Skins();
        catalogue && static_cast<std::int32_t>(skins.size()) < catalogue->ItemsTotal())
        r.Fail(r.FieldPath("skins"), ctx.file() + ": " + std::to_string(skins.size()) + " skins, the catalogue has " +
                                         std::to_string(catalogue->ItemsTotal()));
}
