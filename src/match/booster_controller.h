#pragma once
// Chooses the booster set of the mode at match start and draws an effect whenever a booster is
// eaten, each effect weighted by its chance.
#include "core/game_mode.h"
#include "match/booster_config.h"

#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class TemplateContext;
}

class BoosterController : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "BoosterController";

    /// The scene's controller, found on first use; nullptr when there is none.
    static BoosterController* Instance();

    std::shared_ptr<const BoostersConfig> mainConfig;

    /// Selects the set of `currentMode` (the first entry's set when the mode's entry has none).
    /// Throws std::invalid_argument when no entry names the mode, engine::AssetError when the set
    /// cannot be loaded.
    void Init(GameMode currentMode);
    /// The selected set; nullptr before Init.
    const BoostersInfoConfig* CurrentBoosters() const { return m_currentBoosters.get(); }
    /// Draws an effect for a booster just eaten. Throws std::logic_error before Init or over an
    /// empty set.
    const BoosterInfo& GetBooster() const;

    /// The chances of a set, scaled to sum to 100, with their running offsets.
    static std::vector<BoosterChances> BuildChances(const std::vector<BoosterInfo>& infos);
    /// The type drawn for a uniform number v in [0, 1]. Throws std::logic_error for an empty set.
    static BoosterTypeEnum GetRandomBooster(const std::vector<BoosterInfo>& infos, float v);

    /// Field "mainConfig": the resource path of the BoostersConfig ("Data/Boosters").
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    std::shared_ptr<const BoostersInfoConfig> m_currentBoosters;
};
