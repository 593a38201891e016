#include "progression/daily_quest_generator.h"

#include "config/config_daily_quests.h"
#include "engine/core/random.h"

#include <algorithm>

namespace {
std::mt19937_64 DerivedStream() {
    std::mt19937_64 copy = engine::Random::Generator();  // a copy: the game's stream is not advanced
    std::seed_seq seed{static_cast<std::uint32_t>(copy()), static_cast<std::uint32_t>(copy() >> 32), 0x9e37u};
    return std::mt19937_64(seed);
}

int Uniform(std::mt19937_64& random, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(random);
}
}  // namespace

DailyQuestGenerator::DailyQuestGenerator() : m_random(DerivedStream()) {
    for (int i = 0; i < kDailyQuestTypeCount; ++i) m_currentQuestIds.push_back(static_cast<DailyQuestType>(i));
}

void DailyQuestGenerator::Update(bool allSkinsUnlocked) {
    if (!allSkinsUnlocked) return;
    std::erase(m_currentQuestIds, DailyQuestType::UnlockSkin);
}

void DailyQuestGenerator::Generate(std::int32_t needCount, const std::vector<DailyQuestType>& present,
                                   const ConfigDailyQuests& config, std::vector<DailyQuest>& quests) {
    if (config.questTemplates.empty()) return;
    std::vector<DailyQuestType> candidates;
    for (DailyQuestType type : m_currentQuestIds)
        if (std::find(present.begin(), present.end(), type) == present.end()) candidates.push_back(type);
    for (std::int32_t i = 0; i < needCount && !candidates.empty(); ++i) {
        const auto pick = static_cast<std::size_t>(Uniform(m_random, 0, static_cast<int>(candidates.size())));
        const DailyQuestType type = candidates[pick];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        // Every kind should have its template (the configuration says so when loaded); a kind
        // without one keeps its own kind with a random template's range, so the set still never
        // repeats a kind.
        const ConfigDailyQuests::DailyQuestConfigItem* item = config.TemplateOf(type);
        if (!item)
            item = &config.questTemplates[static_cast<std::size_t>(
                Uniform(m_random, 0, static_cast<int>(config.questTemplates.size())))];
        quests.emplace_back(type, Uniform(m_random, item->minProgressValue, item->maxProgressValue));
    }
}
