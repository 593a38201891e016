/*
 * Maps measured values to fuzzy terms by taking the first definition whose range, borders
 * included, holds the value.
 */
#include "bots/fuzzifier.h"

FuzzyTerms::Boolean Fuzzifier::ToBoolean(bool value) {
    return value ? FuzzyTerms::Boolean::TRUE : FuzzyTerms::Boolean::FALSE;
}

FuzzyTerms::Timespan Fuzzifier::ToTimespan(float deltaTime, const BotTimespanProgram& usedProgram) {
    for (const BotTimespanProgram::Definition& d : usedProgram.definitions)
        if ((d.ignoreMin || deltaTime >= d.minDeltaTime) && (d.ignoreMax || deltaTime <= d.maxDeltaTime))
            return d.timespan;
    return FuzzyTerms::Timespan::Now;
}

// The rule engine passes a squared, normalised distance, so half the view radius arrives here as
// 0.25.
FuzzyTerms::Distance Fuzzifier::ToDistance(float range, const BotDistanceProgram& usedProgram) {
    for (const BotDistanceProgram::Definition& d : usedProgram.definitions)
        if (d.minRange <= range && range <= d.maxRange) return d.distance;
    return FuzzyTerms::Distance::VeryNear;
}
