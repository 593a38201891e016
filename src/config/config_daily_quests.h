#pragma once
// The daily quests ("Data/ConfigDailyQuests"): how long a set lasts, what a claim pays, how many
// quests a set holds, and one template per kind of quest with the range its targets are drawn from.
#include "core/daily_quest_type.h"
#include "engine/assets/config_reader.h"

#include <cstdint>
#include <vector>

struct ConfigDailyQuests {
    struct DailyQuestConfigItem {
        DailyQuestType questType = DailyQuestType::WinClassicMode;
        /// Targets are drawn from minProgressValue up to maxProgressValue - 1 (equal values: that value).
        std::int32_t minProgressValue = 1;
        std::int32_t maxProgressValue = 2;
        void Read(engine::ConfigReader& r);
    };

    /// Seconds a set lasts before it is refreshed.
    std::int32_t questCooldown = 120;
    /// Coins for claiming one quest.
    std::int32_t rewardPerQuest = 100;
    /// Quests in a set.
    std::int32_t maxQuestCount = 1;
    std::vector<DailyQuestConfigItem> questTemplates;

    /// Every kind at most once among the templates, and no more quests in a set than there are
    /// kinds (less the skin quest, which goes once every skin is owned); errors name the field.
    void Read(engine::ConfigReader& r);
    /// Runs once after loading.
    void Init() {}

    /// The first template of that kind; nullptr when there is none.
    const DailyQuestConfigItem* TemplateOf(DailyQuestType type) const;
};
