#pragma once
// Everything that can be eaten: passive objects (FoodObject) and the eaters themselves
// (FoodConsumer). A food is known to physics by its foodCollider; Initialize puts a FoodMarker
// and the tag "Food" on that collider's object, which is how an eater's mouth recognises it.
#include "core/application_behaviour.h"
#include "match/food_type.h"

#include <cstdint>

namespace engine {
class Collider;
class ConfigReader;
class TemplateContext;
}  // namespace engine

class FoodConsumer;
class FoodMarker;

class BaseFood : public ApplicationBehaviour {
public:
    static constexpr const char* FOOD_TAG = "Food";

    engine::Ref<engine::Collider> foodCollider;
    std::int32_t mass = 0;
    /// Mass an eater gains by eating this.
    std::int32_t nutrition = 0;
    FoodType foodType = FoodType::Item;
    engine::Ref<FoodMarker> m_marker;
    /// When false, eaters ignore new contacts with it.
    bool IsConsumable = true;
    /// When true, eaters ignore new contacts with it (the shield booster).
    bool IsShield = false;
    /// Set once eaten; eaters drop it from their lists.
    bool IsBeingConsumed = false;

    /// Marks the collider's object (once) and lowers the shield.
    virtual void Initialize();
    virtual void AddConsumer(FoodConsumer& /*consumer*/) {}
    virtual void RemoveConsumer(FoodConsumer& /*consumer*/) {}
    virtual void BeConsumed() { IsBeingConsumed = true; }
    void SetConsumable(bool consumable) { IsConsumable = consumable; }

    /// True for the bots' eaters: eating one gives the mode's pig nutrition.
    virtual bool IsBotFood() const { return false; }

protected:
    /// Template fields shared by every food: "foodCollider" (reference), "mass", "nutrition",
    /// "foodType" (number or name).
    void LoadBaseFood(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
