#pragma once
#include "bots/bot_programs.h"
#include "bots/fuzzy_terms.h"

/// Crisp measurements to terms. Nothing here fails: a value no definition covers falls back to
/// the first term of its enumeration.
class Fuzzifier {
public:
    static FuzzyTerms::Boolean ToBoolean(bool value);
    /// The first definition whose (open-ended where ignored) range holds deltaTime; Now when none.
    static FuzzyTerms::Timespan ToTimespan(float deltaTime, const BotTimespanProgram& usedProgram);
    /// The first definition with minRange <= range <= maxRange; VeryNear when none.
    static FuzzyTerms::Distance ToDistance(float range, const BotDistanceProgram& usedProgram);
};
