#pragma once
#include "engine/scene/component.h"
#include "engine/scene/object.h"

class BaseFood;

/// Sits on the object of a food's collider and leads from that collider to its food.
class FoodMarker : public engine::Component {
public:
    static constexpr const char* kTypeName = "FoodMarker";
    engine::Ref<BaseFood> MarkingFood;
};
