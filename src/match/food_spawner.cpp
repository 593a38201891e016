#include "match/food_spawner.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "match/food_object.h"

FoodSpawner* FoodSpawner::Instance() {
    static engine::Ref<FoodSpawner> cached;
    if (FoodSpawner* live = cached.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    cached = scene ? scene->FindObjectOfType<FoodSpawner>() : nullptr;
    return cached.Get();
}

void FoodSpawner::NoticeFoodObjectIsEaten(FoodObject& food) {
    ++m_eaten;
    OnFoodObjectEaten.Invoke(food);
}

void FoodSpawner::AddToShutDownList(engine::GameObject& object) { m_shutDownList.emplace_back(object); }

void FoodSpawner::ShutDown() {
    for (const engine::Ref<engine::GameObject>& ref : m_shutDownList)
        if (engine::GameObject* object = ref.Get()) scene().Destroy(*object);
    m_shutDownList.clear();
}
