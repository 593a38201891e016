/*
 * Loads the daily-quest settings and refuses inconsistent ones. Each template first checks its own
 * kind and target range, then the whole list is checked for repeated kinds. After a successful
 * load, TemplateOf therefore finds the only template of a kind, or none.
 */
#include "config/config_daily_quests.h"

#include <set>
#include <string>

void ConfigDailyQuests::DailyQuestConfigItem::Read(engine::ConfigReader& r) {
    // The kind is read as a plain integer so that an undefined number is refused before it is cast
    // to the enumeration.
    std::int32_t type = static_cast<std::int32_t>(questType);
    r.Required("questType", type);
    if (type < 0 || type >= kDailyQuestTypeCount)
        r.Fail(r.FieldPath("questType"), "not a kind of daily quest (0 to " + std::to_string(kDailyQuestTypeCount - 1) + ")");
    questType = static_cast<DailyQuestType>(type);
    r.Required("minProgressValue", minProgressValue);
    r.Required("maxProgressValue", maxProgressValue);
    if (minProgressValue < 1) r.Fail(r.FieldPath("minProgressValue"), "a target must be at least 1");
    // Equal bounds pass, which gives the quest a fixed target.
    if (maxProgressValue < minProgressValue)
        r.Fail(r.FieldPath("maxProgressValue"), "must not be below minProgressValue");
}

void ConfigDailyQuests::Read(engine::ConfigReader& r) {
    r.Field("questCooldown", questCooldown, 1, 7 * 24 * 3600);
    r.Field("rewardPerQuest", rewardPerQuest, 0, 1000000);
    r.Field("maxQuestCount", maxQuestCount, 1, kDailyQuestTypeCount - 1);
    r.Field("questTemplates", questTemplates);
    std::set<DailyQuestType> seen;
    // insert reports false for a kind already in the set, so the second template of a kind stops
    // the load.
    for (const DailyQuestConfigItem& item : questTemplates)
        if (!seen.insert(item.questType).second)
            r.Fail(r.FieldPath("questTemplates"),
                   "two templates of kind " + std::to_string(static_cast<int>(item.questType)));
}

const ConfigDailyQuests::DailyQuestConfigItem* ConfigDailyQuests::TemplateOf(DailyQuestType type) const {
    for (const DailyQuestConfigItem& item : questTemplates)
        if (item.questType == type) return &item;
    return nullptr;
}
