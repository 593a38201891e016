/*
 * Makes a food recognisable through its collider and reads the template fields foods share.
 * LoadBaseFood supplies foodCollider, which Initialize then needs to place the marker and tag.
 */
#include "match/base_food.h"

#include "engine/assets/prefab.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "match/food_marker.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// The position in this list is the stored FoodType value, so "Player" becomes 3; the order must
// follow the enum.
constexpr std::array<std::string_view, 6> kFoodTypeNames = {"Item",   "Environment", "Character",
                                                            "Player", "AIPlayer",    "Booster"};

}  // namespace

void BaseFood::Initialize() {
    // Without a collider m_marker stays empty, so a later call tries again once one is set.
    if (!m_marker) {
        if (engine::Collider* collider = foodCollider.Get()) {
            engine::GameObject& holder = collider->gameObject();
            FoodMarker* marker = holder.GetComponent<FoodMarker>();
            // A marker already on the object is reused, and its MarkingFood is pointed at this
            // food.
            if (!marker) marker = &holder.AddComponent<FoodMarker>();
            holder.tag = FOOD_TAG;
            marker->MarkingFood = this;
            m_marker = marker;
        }
    }
    IsShield = false;
}

void BaseFood::LoadBaseFood(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "foodCollider", foodCollider);
    r.Field("mass", mass);
    r.Field("nutrition", nutrition);
    if (r.Has("foodType") && r.node().at("foodType").is_string()) {
        std::string name;
        r.Field("foodType", name);
        for (std::size_t i = 0; i < kFoodTypeNames.size(); ++i)
            if (kFoodTypeNames[i] == name) {
                foodType = static_cast<FoodType>(i);
                return;
            }
        r.Fail(r.FieldPath("foodType"), "unknown food type \"" + name + "\"");
    }
    r.Field("foodType", foodType);
}
