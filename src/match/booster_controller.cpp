/*
 * Chooses the booster set for the current game mode and draws random effects from it by weight.
 * Load reads the main configuration, Init then selects and loads the set, and GetBooster draws
 * from it, so they must run in that order.
 */
#include "match/booster_controller.h"

#include "engine/assets/prefab.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"

#include <stdexcept>
#include <string>

BoosterController* BoosterController::Instance() {
    static engine::Ref<BoosterController> cached;
    // A cached controller about to be destroyed counts as gone and the active scene is searched
    // again; with no active scene the result is null.
    if (BoosterController* live = cached.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    cached = scene ? scene->FindObjectOfType<BoosterController>() : nullptr;
    return cached.Get();
}

void BoosterController::Init(GameMode currentMode) {
    if (!mainConfig || mainConfig->boosters.empty())
        throw std::invalid_argument("BoosterController: no booster sets are configured");
    const BoosterConfigs* entry = nullptr;
    for (const BoosterConfigs& candidate : mainConfig->boosters)
        if (candidate.gameMode == currentMode) {
            entry = &candidate;
            break;
        }
    if (!entry)
        throw std::invalid_argument("BoosterController: no booster set for game mode " +
                                    std::to_string(static_cast<int>(currentMode)));
    // A mode that is listed without a set borrows the first entry's set, whereas a mode not listed
    // at all has already thrown above.
    const BoostersInfoConfigRef& set =
        entry->boostersConfig ? entry->boostersConfig : mainConfig->boosters.front().boostersConfig;
    if (!set) throw std::invalid_argument("BoosterController: the first booster set names no asset");
    m_currentBoosters = set.Get();
}

std::vector<BoosterChances> BoosterController::BuildChances(const std::vector<BoosterInfo>& infos) {
    std::vector<BoosterChances> chances;
    chances.reserve(infos.size());
    float sum = 0.0f;
    for (const BoosterInfo& info : infos) {
        chances.push_back({info.boosterType, info.originalChance, 0.0f});
        sum += info.originalChance;
    }
    float offset = 0.0f;
    for (BoosterChances& chance : chances) {
        // Weights become percentages and chanceOffset their running total: weights 1 and 3 give 25
        // and 75, with offsets 25 and 100.
        chance.originalChance = sum > 0.0f ? 100.0f / sum * chance.originalChance : 0.0f;
        offset += chance.originalChance;
        chance.chanceOffset = offset;
    }
    return chances;
}

BoosterTypeEnum BoosterController::GetRandomBooster(const std::vector<BoosterInfo>& infos, float v) {
    if (infos.empty()) throw std::logic_error("BoosterController: cannot draw a booster from an empty set");
    const std::vector<BoosterChances> chances = BuildChances(infos);
    const float target = 100.0f * v;
    // The first offset to reach the target wins. With offsets 25 and 100, v = 0.25 draws the first
    // effect and v = 0.3 the second.
    for (const BoosterChances& chance : chances)
        if (chance.chanceOffset >= target) return chance.boosterType;
    // Rounding can leave the last offset slightly under 100, so a target above it still gets the
    // last effect.
    return chances.back().boosterType;
}

const BoosterInfo& BoosterController::GetBooster() const {
    if (!m_currentBoosters) throw std::logic_error("BoosterController: GetBooster before Init");
    const std::vector<BoosterInfo>& infos = m_currentBoosters->boostersInfo;
    const BoosterTypeEnum type = GetRandomBooster(infos, engine::Random::Value());
    // The draw yields only a type, so the first entry of that type supplies the details. The
    // returned reference points into the current set.
    for (const BoosterInfo& info : infos)
        if (info.boosterType == type) return info;
    return infos.back();
}

void BoosterController::Load(const engine::ConfigReader& r, engine::TemplateContext& /*ctx*/) {
    std::string path;
    r.Required("mainConfig", path);
    mainConfig = engine::LoadConfig<BoostersConfig>(path);
}
