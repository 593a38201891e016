#pragma once
// A bot temperament (data/Bots/<Name>.json): which rule base and programs a bot uses, the states
// it starts in and how often it re-decides. Bot templates name a temperament, so the same
// grazer, hunter or coward plays in every mode.
#include "bots/bot_programs.h"
#include "bots/fuzzy_terms.h"
#include "bots/rule_base.h"

#include <memory>
#include <string>
#include <string_view>

struct BotTemperament {
    std::string ruleBase;
    std::string timespanProgram;
    std::string distanceProgram;
    std::string opinionProgram;
    std::string awarenessProgram;
    std::string speedingProgram;
    FuzzyTerms::Awareness defaultAwareness = FuzzyTerms::Awareness::Casual;
    FuzzyTerms::Speeding defaultSpeeding = FuzzyTerms::Speeding::Normal;
    FuzzyTerms::Navigation defaultNavigation = FuzzyTerms::Navigation::Wandering;
    float checkPeriod = 0.5f;  // seconds

    void Read(engine::ConfigReader& r);
    /// data/<path>.json; throws engine::AssetError naming the file.
    static std::shared_ptr<const BotTemperament> Load(std::string_view path);

    /// Each named asset loaded (cached per path); throws engine::AssetError naming a bad file.
    std::shared_ptr<const RuleBase> LoadRuleBase() const;
    BotPrograms LoadPrograms() const;
};
