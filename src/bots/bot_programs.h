#pragma once
// The five translation tables ("programs") between crisp values and fuzzy terms, designer data
// under data/Bots/. In every program the first matching definition wins.
#include "bots/fuzzy_terms.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class ConfigReader;
}

struct BotTimespanProgram {
    struct Definition {
        FuzzyTerms::Timespan timespan = FuzzyTerms::Timespan::Now;
        bool ignoreMin = false;
        float minDeltaTime = 0.0f;  // seconds
        bool ignoreMax = false;
        float maxDeltaTime = 0.0f;  // seconds
        void Read(engine::ConfigReader& r);
    };
    std::vector<Definition> definitions;
    void Read(engine::ConfigReader& r);
    /// data/<path>.json; throws engine::AssetError naming the file.
    static std::shared_ptr<const BotTimespanProgram> Load(std::string_view path);
};

struct BotDistanceProgram {
    struct Definition {
        FuzzyTerms::Distance distance = FuzzyTerms::Distance::VeryNear;
        /// On the normalised squared distance, 0 (at the bot) to 1 (at the edge of its view).
        float minRange = 0.0f;
        float maxRange = 0.0f;
        void Read(engine::ConfigReader& r);
    };
    std::vector<Definition> definitions;
    void Read(engine::ConfigReader& r);
    static std::shared_ptr<const BotDistanceProgram> Load(std::string_view path);
};

struct BotOpinionProgram {
    struct Definition {
        FuzzyTerms::Opinion opinion = FuzzyTerms::Opinion::Maybe;
        float minProbability = 0.0f;
        float maxProbability = 0.0f;
        float AverageProbability() const { return (minProbability + maxProbability) * 0.5f; }
        void Read(engine::ConfigReader& r);
    };
    std::vector<Definition> definitions;
    void Read(engine::ConfigReader& r);
    static std::shared_ptr<const BotOpinionProgram> Load(std::string_view path);
};

struct BotAwarenessProgram {
    struct Definition {
        FuzzyTerms::Awareness state = FuzzyTerms::Awareness::Zero;
        float fovRadius = 0.0f;  // world units
        void Read(engine::ConfigReader& r);
    };
    std::vector<Definition> definitions;
    void Read(engine::ConfigReader& r);
    static std::shared_ptr<const BotAwarenessProgram> Load(std::string_view path);
};

struct BotSpeedingProgram {
    /// Movement settings of one speeding, consumed by the bot's movement.
    struct SpeedingParams {
        float acceleration = 0.0f;
        float speed = 0.0f;
        /// Extra speed per unit of mass above the mode's initial mass.
        float deltaSpeedForExtraMass = 0.0f;
        float angularSpeed = 0.0f;
        void Read(engine::ConfigReader& r);
    };
    struct Definition {
        FuzzyTerms::Speeding state = FuzzyTerms::Speeding::Idle;
        SpeedingParams speedingParams;
        float animationBlend = 0.0f;
        float animationSpeed = 0.0f;
        void Read(engine::ConfigReader& r);
    };
    std::vector<Definition> definitions;
    void Read(engine::ConfigReader& r);
    static std::shared_ptr<const BotSpeedingProgram> Load(std::string_view path);
};

/// The programs one bot uses. A missing program behaves like one without definitions.
struct BotPrograms {
    std::shared_ptr<const BotTimespanProgram> timespanProgram;
    std::shared_ptr<const BotDistanceProgram> distanceProgram;
    std::shared_ptr<const BotOpinionProgram> opinionProgram;
    std::shared_ptr<const BotAwarenessProgram> awarenessProgram;
    std::shared_ptr<const BotSpeedingProgram> speedingProgram;
};
