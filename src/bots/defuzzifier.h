#pragma once
#include "bots/bot_programs.h"
#include "bots/fuzzy_terms.h"
#include "bots/invalid_operation_error.h"

#include <optional>

/// Terms back to crisp values and predicates. Undefined Boolean and Comparison values throw
/// InvalidOperationError; a term a program does not define gives the empty value (0, none).
class Defuzzifier {
public:
    /// (x, y) -> bool, one shared function per comparison.
    using ComparisonPredicate = bool (*)(int x, int y);

    struct SpeedingSettings {
        std::optional<BotSpeedingProgram::SpeedingParams> speedingParams;  // none when undefined
        float animationBlend = 0.0f;
        float animationSpeed = 0.0f;
    };

    static bool FromBoolean(FuzzyTerms::Boolean value);
    static ComparisonPredicate FromComparison(FuzzyTerms::Comparison comparison);
    /// The average probability of the first definition of that opinion; 0 when none.
    static float FromOpinion(FuzzyTerms::Opinion opinion, const BotOpinionProgram& program);
    /// The view radius of the first definition of that awareness; 0 when none.
    static float FromAwareness(FuzzyTerms::Awareness awareness, const BotAwarenessProgram& program);
    /// The settings of the first definition of that speeding; (none, 0, 0) when none.
    static SpeedingSettings FromSpeeding(FuzzyTerms::Speeding speeding, const BotSpeedingProgram& program);
};
