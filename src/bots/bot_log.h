#pragma once
// A development recorder of bot decisions. A log (data/Debug/Bot Log <id>.json, or one made in
// code) is connected to one bot's controller; the controller then adds a record for its start,
// every decision check, every bite and every path request, and the records can be written out as
// JSON. With recordEveryBot set (the headless runner's --bot-log), every bot that starts gets a
// log of its own. Nothing is connected otherwise, so shipped play records nothing.
#include "bots/fuzzy_terms.h"
#include "engine/assets/prefab.h"
#include "engine/core/math.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ConfigReader;
class Transform;
}  // namespace engine
class BotControl;

class BotLog {
public:
    static constexpr const char* RESOURCE_PREFIX = "Debug/Bot Log ";
    using ID = std::string;

    struct Vote {
        std::int32_t value = 0;
        FuzzyTerms::Opinion opinion = FuzzyTerms::Opinion::Maybe;
    };
    struct TrueRule {
        std::string rule;
        bool affectsAwareness = false;
        bool affectsSpeeding = false;
        bool affectsNavigation = false;
    };
    struct Record {
        /// "+" and the seconds since the connection, "0.00".
        std::string time;
        std::string message;
        engine::Vector3 position{0.0f};
        engine::Vector3 moveTarget{0.0f};
        /// The bot's mass when the record was made (0 when it has no body).
        std::int32_t mass = 0;
        bool destinationSet = false;
        bool hasPath = false;
        bool pathPending = false;
        bool pathStale = false;
        FuzzyTerms::Awareness awareness = FuzzyTerms::Awareness::Zero;
        FuzzyTerms::Speeding speeding = FuzzyTerms::Speeding::Idle;
        FuzzyTerms::Navigation navigation = FuzzyTerms::Navigation::NoTarget;
        std::vector<TrueRule> trueRules;
        std::vector<Vote> awarenessVotes;
        std::vector<Vote> speedingVotes;
        std::vector<Vote> navigationVotes;
    };

    ID id;
    engine::PrefabRef markerPrefab;
    /// Unscaled seconds at the connection.
    float connectionTime = 0.0f;
    std::vector<Record> records;

    /// Field "markerPrefab" (optional).
    void Read(engine::ConfigReader& r);

    /// Every bot that starts connects a log of its own (development runs only).
    static inline bool recordEveryBot = false;

    /// Loads (once) the log of `id`, clears it, marks the bot's body with a marker from its
    /// markerPrefab under `markerTransform`, and connects it to `control`. Throws
    /// std::runtime_error "No such log: <resource path>" when there is neither a provided log nor
    /// an asset.
    static BotLog& Connect(BotControl& control, const ID& id, engine::Transform* markerTransform);
    /// Makes a log known without an asset (tools, the headless runner).
    static void Provide(const ID& id, std::shared_ptr<BotLog> log);
    static bool IsConnected(const BotControl& control);
    /// A new record stamped with the time since the connection; nullptr when not connected.
    static Record* NewRecord(const BotControl& control);
    /// The log connected to that controller, or nullptr.
    static BotLog* Find(const BotControl& control);
    /// Forgets every controller connection (the logs and their records stay).
    static void ClearBotsCache();
    /// Forgets every log too (tests).
    static void ResetForTesting();

    static nlohmann::json RecordToJson(const Record& record);
    /// {"logs": [{"id": ..., "records": [...]}, ...]} over every log known, in id order.
    static nlohmann::json AllToJson();
    /// Writes AllToJson to `path` (atomically); false with `error` set when it cannot.
    static bool WriteAll(const std::filesystem::path& path, std::string* error = nullptr);
};
