#pragma once
// A developer's growth key: while a cheat food is in the scene, pressing space makes the player's
// pig eat it. It is never in a contact list, so it can be eaten again and again.
#include "match/base_food.h"

class TheCheatFood : public BaseFood {
public:
    static constexpr const char* kTypeName = "TheCheatFood";

    std::int32_t cheatNutrition = 500;

    /// The scene's cheat food (its nutrition set to cheatNutrition), or nullptr.
    static TheCheatFood* Instance();

    /// Field "cheatNutrition".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    static inline engine::Ref<TheCheatFood> m_instance;
};
