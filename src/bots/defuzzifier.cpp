/*
 * Turns fuzzy terms into values that code can calculate with. Booleans and comparisons have a
 * fixed meaning and are mapped by a switch, while opinions, awareness and speeding are looked up
 * in a program, where the first matching definition wins. The rule engine uses the opinion lookup
 * to weigh its votes.
 */
#include "bots/defuzzifier.h"

namespace {
bool IsEqual(int x, int y) { return x == y; }
bool IsLess(int x, int y) { return x < y; }
bool IsLessOrEqual(int x, int y) { return x <= y; }
bool IsMore(int x, int y) { return x > y; }
bool IsMoreOrEqual(int x, int y) { return x >= y; }
// Ignores both numbers, so a comparison with Any holds for every pair.
bool IsAnything(int, int) { return true; }
}  // namespace

bool Defuzzifier::FromBoolean(FuzzyTerms::Boolean value) {
    switch (value) {
        case FuzzyTerms::Boolean::TRUE:
            return true;
        case FuzzyTerms::Boolean::FALSE:
            return false;
    }
    // Reached when the value is no named enumerator, which a cast from an integer can produce.
    throw InvalidOperationError("Undefined Fuzzy Boolean: " + FuzzyTerms::NameOf(value));
}

// Argument order matters for the result: Less gives true for (2, 5) and false for (5, 2).
Defuzzifier::ComparisonPredicate Defuzzifier::FromComparison(FuzzyTerms::Comparison comparison) {
    using FuzzyTerms::Comparison;
    switch (comparison) {
        case Comparison::Equals:
            return &IsEqual;
        case Comparison::Less:
            return &IsLess;
        case Comparison::LessOrEquals:
            return &IsLessOrEqual;
        case Comparison::More:
            return &IsMore;
        case Comparison::MoreOrEquals:
            return &IsMoreOrEqual;
        case Comparison::Any:
            return &IsAnything;
    }
    throw InvalidOperationError("Undefined Fuzzy Comparison: " + FuzzyTerms::NameOf(comparison));
}

// In FuzzyRuleEngine::Resolve a vote with an undefined opinion still counts, so its 0 pulls the
// mean of its group down.
float Defuzzifier::FromOpinion(FuzzyTerms::Opinion opinion, const BotOpinionProgram& program) {
    for (const BotOpinionProgram::Definition& d : program.definitions)
        if (d.opinion == opinion) return d.AverageProbability();
    return 0.0f;
}

float Defuzzifier::FromAwareness(FuzzyTerms::Awareness awareness, const BotAwarenessProgram& program) {
    for (const BotAwarenessProgram::Definition& d : program.definitions)
        if (d.state == awareness) return d.fovRadius;
    return 0.0f;
}

Defuzzifier::SpeedingSettings Defuzzifier::FromSpeeding(FuzzyTerms::Speeding speeding,
                                                        const BotSpeedingProgram& program) {
    for (const BotSpeedingProgram::Definition& d : program.definitions)
        if (d.state == speeding) return {d.speedingParams, d.animationBlend, d.animationSpeed};
    return {};
}
