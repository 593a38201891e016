/*
 * Keeps bot decision logs in two process-wide tables, one by id and one by controller. Connect
 * enters a log in both, NewRecord finds it through the controller and appends a stamped record for
 * the caller to fill, and WriteAll turns the whole id table into JSON on disk. The tables share
 * ownership of the logs, so dropping the connections keeps the records for a later write. Connect
 * has to come before NewRecord, which otherwise returns nullptr.
 */
#include "bots/bot_log.h"

#include "bots/bot_control.h"
#include "engine/assets/config_reader.h"
#include "engine/assets/resources.h"
#include "engine/core/time.h"
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>
#include <unordered_map>

namespace {

// The map is ordered by id, which gives the JSON a stable order. A static inside a function is
// built on the first call, so it is ready even during static initialisation elsewhere.
std::map<BotLog::ID, std::shared_ptr<BotLog>>& Logs() {
    static std::map<BotLog::ID, std::shared_ptr<BotLog>> logs;
    return logs;
}

std::unordered_map<engine::Ref<BotControl>, std::shared_ptr<BotLog>>& Connections() {
    static std::unordered_map<engine::Ref<BotControl>, std::shared_ptr<BotLog>> connections;
    return connections;
}

nlohmann::json VectorJson(const engine::Vector3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// A vote holds its term as a bare integer, so `info` must describe the enumeration the vote
// belongs to, or the names come out wrong.
nlohmann::json VotesJson(const std::vector<BotLog::Vote>& votes, const FuzzyTerms::EnumInfo& info) {
    nlohmann::json out = nlohmann::json::array();
    for (const BotLog::Vote& vote : votes)
        out.push_back({{"value", info.NameOf(vote.value)}, {"opinion", FuzzyTerms::NameOf(vote.opinion)}});
    return out;
}

}  // namespace

void BotLog::Read(engine::ConfigReader& r) { r.Field("markerPrefab", markerPrefab); }

// A second call with the same id reuses the log but wipes its records and restarts its clock, so
// two controllers on one id write into one list.
BotLog& BotLog::Connect(BotControl& control, const ID& id, engine::Transform* markerTransform) {
    // operator[] inserts an empty pointer for a new id. Both failure paths below erase it again,
    // because AllToJson dereferences each entry.
    std::shared_ptr<BotLog>& slot = Logs()[id];
    if (!slot) {
        const std::string path = RESOURCE_PREFIX + id;
        if (!engine::Resources::Exists(path, ".json")) {
            Logs().erase(id);
            throw std::runtime_error("No such log: " + path);
        }
        try {
            slot = engine::LoadConfig<BotLog>(path);  // a malformed log names its file and field
        } catch (...) {
            Logs().erase(id);
            throw;
        }
    }
    std::shared_ptr<BotLog> log = slot;
    log->id = id;
    log->records.clear();
    log->connectionTime = engine::Time::unscaledTime();
    if (markerTransform && log->markerPrefab)
        if (engine::PrefabPtr marker = log->markerPrefab.Get()) engine::Instantiate(marker, markerTransform);
    Connections()[engine::Ref<BotControl>(control)] = log;
    return *log;
}

// Replaces a log already known under this id. A controller connected to the old one keeps writing
// there, outside AllToJson, until it connects again.
void BotLog::Provide(const ID& id, std::shared_ptr<BotLog> log) {
    if (!log) return;
    log->id = id;
    Logs()[id] = std::move(log);
}

BotLog* BotLog::Find(const BotControl& control) {
    auto& connections = Connections();
    auto it = connections.find(engine::Ref<BotControl>(const_cast<BotControl*>(&control)));
    return it == connections.end() ? nullptr : it->second.get();
}

bool BotLog::IsConnected(const BotControl& control) { return Find(control) != nullptr; }

// The pointer leads into the log's vector, so fill the record at once: the next record or another
// Connect can invalidate it. Connected at 10 s and recorded at 12.5 s, the stamp is "+2.50".
BotLog::Record* BotLog::NewRecord(const BotControl& control) {
    BotLog* log = Find(control);
    if (!log) return nullptr;
    Record& record = log->records.emplace_back();
    record.time = fmt::format("+{:.2f}", engine::Time::unscaledTime() - log->connectionTime);
    return &record;
}

void BotLog::ClearBotsCache() { Connections().clear(); }

void BotLog::ResetForTesting() {
    Connections().clear();
    Logs().clear();
    recordEveryBot = false;
}

nlohmann::json BotLog::RecordToJson(const Record& record) {
    nlohmann::json rules = nlohmann::json::array();
    for (const TrueRule& rule : record.trueRules)
        rules.push_back({{"rule", rule.rule},
                         {"awareness", rule.affectsAwareness},
                         {"speeding", rule.affectsSpeeding},
                         {"navigation", rule.affectsNavigation}});
    return {{"time", record.time},
            {"message", record.message},
            {"position", VectorJson(record.position)},
            {"moveTarget", VectorJson(record.moveTarget)},
            {"mass", record.mass},
            {"destinationSet", record.destinationSet},
            {"hasPath", record.hasPath},
            {"pathPending", record.pathPending},
            {"pathStale", record.pathStale},
            {"awareness", FuzzyTerms::NameOf(record.awareness)},
            {"speeding", FuzzyTerms::NameOf(record.speeding)},
            {"navigation", FuzzyTerms::NameOf(record.navigation)},
            {"trueRules", rules},
            {"awarenessVotes", VotesJson(record.awarenessVotes, FuzzyTerms::InfoOf<FuzzyTerms::Awareness>())},
            {"speedingVotes", VotesJson(record.speedingVotes, FuzzyTerms::InfoOf<FuzzyTerms::Speeding>())},
            {"navigationVotes", VotesJson(record.navigationVotes, FuzzyTerms::InfoOf<FuzzyTerms::Navigation>())}};
}

nlohmann::json BotLog::AllToJson() {
    nlohmann::json logs = nlohmann::json::array();
    for (const auto& [id, log] : Logs()) {
        nlohmann::json records = nlohmann::json::array();
        for (const Record& record : log->records) records.push_back(RecordToJson(record));
        logs.push_back({{"id", id}, {"records", std::move(records)}});
    }
    return {{"logs", std::move(logs)}};
}

bool BotLog::WriteAll(const std::filesystem::path& path, std::string* error) {
    std::string why;
    if (engine::Files::WriteAtomic(path, AllToJson().dump(1), &why)) return true;
    if (error) *error = fmt::format("cannot write the bot log {}: {}", path.string(), why);
    return false;
}
