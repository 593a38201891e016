/*
 * Loads bot temperaments from config and hands out the assets they name. Read fills the struct
 * from a config and checks it, Load does this for one path, and LoadRuleBase and LoadPrograms turn
 * the stored paths into shared objects on request. Those objects go through a cache, so two
 * temperaments naming the same path get the same instance.
 */
#include "bots/bot_temperament.h"

#include "bots/term_reader.h"
#include "engine/assets/config_reader.h"

#include <map>

namespace {
// Many bots share a temperament: parse each asset once per run.
template <class T>
std::shared_ptr<const T> Cached(const std::string& path) {
    // Each T has its own map, so one path loaded as two types gives two entries.
    static std::map<std::string, std::shared_ptr<const T>, std::less<>> cache;
    // A null program is allowed: OrEmpty in the rule engine reads it as one without definitions.
    if (path.empty()) return nullptr;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    std::shared_ptr<const T> loaded = T::Load(path);
    // Reached only when Load did not throw, so a failed path is tried again on the next call.
    cache.emplace(path, loaded);
    return loaded;
}
}  // namespace

void BotTemperament::Read(engine::ConfigReader& r) {
    r.Required("ruleBase", ruleBase);
    r.Required("timespanProgram", timespanProgram);
    r.Required("distanceProgram", distanceProgram);
    r.Required("opinionProgram", opinionProgram);
    r.Required("awarenessProgram", awarenessProgram);
    r.Required("speedingProgram", speedingProgram);
    bots_detail::ReadTerm(r, "defaultAwareness", defaultAwareness);
    bots_detail::ReadTerm(r, "defaultSpeeding", defaultSpeeding);
    bots_detail::ReadTerm(r, "defaultNavigation", defaultNavigation);
    r.Field("checkPeriod", checkPeriod);
    // Negating the comparison also rejects NaN, which a plain <= 0 test would let through.
    if (!(checkPeriod > 0.0f)) r.Fail(r.FieldPath("checkPeriod"), "must be above 0");
}

std::shared_ptr<const BotTemperament> BotTemperament::Load(std::string_view path) {
    return engine::LoadConfig<BotTemperament>(path);
}

std::shared_ptr<const RuleBase> BotTemperament::LoadRuleBase() const { return Cached<RuleBase>(ruleBase); }

BotPrograms BotTemperament::LoadPrograms() const {
    BotPrograms programs;
    programs.timespanProgram = Cached<BotTimespanProgram>(timespanProgram);
    programs.distanceProgram = Cached<BotDistanceProgram>(distanceProgram);
    programs.opinionProgram = Cached<BotOpinionProgram>(opinionProgram);
    programs.awarenessProgram = Cached<BotAwarenessProgram>(awarenessProgram);
    programs.speedingProgram = Cached<BotSpeedingProgram>(speedingProgram);
    return programs;
}
