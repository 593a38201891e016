#pragma once
// The match loader, as far as eating needs it: it is told when a food object has been eaten and
// keeps the objects other code creates for a match (the clone) to destroy them at shutdown.
// Loading, placing and replacing food come with the loader.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <vector>

class FoodObject;

class FoodSpawner : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "FoodSpawner";

    /// The scene's spawner, found on first use; nullptr when there is none.
    static FoodSpawner* Instance();

    /// A food object was eaten (the loader replaces it).
    void NoticeFoodObjectIsEaten(FoodObject& food);
    /// Registers an object made for this match for destruction at shutdown.
    void AddToShutDownList(engine::GameObject& object);
    /// Destroys everything registered.
    void ShutDown();

    engine::Event<FoodObject&> OnFoodObjectEaten;
    int eatenCount() const { return m_eaten; }
    const std::vector<engine::Ref<engine::GameObject>>& shutDownList() const { return m_shutDownList; }

private:
    std::vector<engine::Ref<engine::GameObject>> m_shutDownList;
    int m_eaten = 0;
};
