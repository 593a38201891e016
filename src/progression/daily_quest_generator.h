#pragma once
// Draws new quests from the designers' templates: kinds are drawn without repetition and never a
// kind already in the set, so a set holds each kind at most once. Its draws come from a stream of
// its own, derived from the game's seed without consuming it, so a seeded run repeats and a
// quest draw does not shift what a match does with the same seed.
#include "core/daily_quest_type.h"
#include "progression/daily_quest.h"

#include <cstdint>
#include <random>
#include <vector>

struct ConfigDailyQuests;

class DailyQuestGenerator {
public:
    DailyQuestGenerator();

    /// Leaves out the skin quest once every skin is owned (`allSkinsUnlocked`).
    void Update(bool allSkinsUnlocked);
    /// Appends to `quests` up to `needCount` new quests of kinds drawable and not in `present`
    /// (fewer when the kinds run out).
    void Generate(std::int32_t needCount, const std::vector<DailyQuestType>& present, const ConfigDailyQuests& config,
                  std::vector<DailyQuest>& quests);

    /// The kinds that may still be drawn, in value order.
    const std::vector<DailyQuestType>& currentQuestIds() const { return m_currentQuestIds; }

private:
    std::vector<DailyQuestType> m_currentQuestIds;
    std::mt19937_64 m_random;
};
