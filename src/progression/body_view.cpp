#include "progression/body_view.h"

#include "engine/assets/config_reader.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/scene/game_object.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 8> kPartTypeNames = {
    "Unknown", "Main", "Head", "LegFrontLeft", "LegFrontRight", "LegRearLeft", "LegRearRight", "Special"};

struct PartRecord {
    BodyView::BodyPartObject value;
    void Read(engine::ConfigReader& r) {
        if (r.Has("type") && r.node().at("type").is_string()) {
            std::string name;
            r.Field("type", name);
            bool found = false;
            for (std::size_t i = 0; i < kPartTypeNames.size(); ++i)
                if (kPartTypeNames[i] == name) {
                    value.type = static_cast<BodyView::PartType>(i);
                    found = true;
                }
            if (!found) r.Fail(r.FieldPath("type"), "unknown part type \"" + name + "\"");
        } else {
            r.Field("type", value.type);
        }
        r.Required("part", value.part);
    }
};

}  // namespace

engine::MeshRenderer* BodyView::MeshFilter(PartType type) const {
    auto* model = gameObject().GetComponentInChildren<engine::Model>(true);
    if (!model) return nullptr;
    for (const BodyPartObject& slot : parts) {
        if (slot.type != type) continue;
        engine::Transform* part = model->FindPart(slot.part);
        if (!part) return nullptr;
        return part->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    }
    return nullptr;
}

void BodyView::Load(const engine::ConfigReader& r, engine::TemplateContext& /*ctx*/) {
    std::vector<PartRecord> records;
    r.Field("parts", records);
    parts.clear();
    for (PartRecord& record : records) parts.push_back(record.value);
}
