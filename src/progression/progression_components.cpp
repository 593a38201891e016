/*
 * Makes the progression component types known to the engine in one call, which has to run before a
 * template naming one of them, such as "Renderings", is built.
 */
#include "progression/progression_components.h"

#include "engine/assets/prefab.h"
#include "progression/achievement_manager.h"
#include "progression/body_view.h"
#include "progression/daily_quest_manager.h"
#include "progression/lives.h"
#include "progression/money_manager.h"
#include "progression/renderings.h"

void RegisterProgressionComponents() {
    engine::RegisterComponent<AchievementManager>();
    engine::RegisterComponent<BodyView>();
    engine::RegisterComponent<Lives>();
    engine::RegisterComponent<DailyQuestManager>();
    engine::RegisterComponent<MoneyManager>();
    engine::RegisterComponent<Renderings>();
}
