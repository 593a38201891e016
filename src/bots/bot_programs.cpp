/*
 * Reads the five program tables from configuration files. Each Load hands its path to LoadConfig,
 * the program's Read takes the required list of definitions, and each definition reads its fuzzy
 * term through ReadTerm and its numbers as plain fields. The results are shared pointers to const,
 * so bots can share a table but not alter it through them.
 */
#include "bots/bot_programs.h"

#include "bots/term_reader.h"
#include "engine/assets/config_reader.h"

using bots_detail::ReadTerm;

// A bound and its ignore flag are separate fields, so setting the flag leaves the stored number as
// it is.
void BotTimespanProgram::Definition::Read(engine::ConfigReader& r) {
    ReadTerm(r, "timespan", timespan);
    r.Field("ignoreMin", ignoreMin);
    r.Field("minDeltaTime", minDeltaTime);
    r.Field("ignoreMax", ignoreMax);
    r.Field("maxDeltaTime", maxDeltaTime);
}
void BotTimespanProgram::Read(engine::ConfigReader& r) { r.Required("definitions", definitions); }
std::shared_ptr<const BotTimespanProgram> BotTimespanProgram::Load(std::string_view path) {
    return engine::LoadConfig<BotTimespanProgram>(path);
}

// The bounds apply to squared distance, so a target halfway to the edge of view counts as 0.25,
// not 0.5.
void BotDistanceProgram::Definition::Read(engine::ConfigReader& r) {
    ReadTerm(r, "distance", distance);
    r.Field("minRange", minRange);
    r.Field("maxRange", maxRange);
}
void BotDistanceProgram::Read(engine::ConfigReader& r) { r.Required("definitions", definitions); }
std::shared_ptr<const BotDistanceProgram> BotDistanceProgram::Load(std::string_view path) {
    return engine::LoadConfig<BotDistanceProgram>(path);
}

// The bounds also yield AverageProbability: 0.4 and 0.8 give 0.6.
void BotOpinionProgram::Definition::Read(engine::ConfigReader& r) {
    ReadTerm(r, "opinion", opinion);
    r.Field("minProbability", minProbability);
    r.Field("maxProbability", maxProbability);
}
void BotOpinionProgram::Read(engine::ConfigReader& r) { r.Required("definitions", definitions); }
std::shared_ptr<const BotOpinionProgram> BotOpinionProgram::Load(std::string_view path) {
    return engine::LoadConfig<BotOpinionProgram>(path);
}

void BotAwarenessProgram::Definition::Read(engine::ConfigReader& r) {
    ReadTerm(r, "state", state);
    r.Field("fovRadius", fovRadius);
}
void BotAwarenessProgram::Read(engine::ConfigReader& r) { r.Required("definitions", definitions); }
std::shared_ptr<const BotAwarenessProgram> BotAwarenessProgram::Load(std::string_view path) {
    return engine::LoadConfig<BotAwarenessProgram>(path);
}

void BotSpeedingProgram::SpeedingParams::Read(engine::ConfigReader& r) {
    r.Field("acceleration", acceleration);
    r.Field("speed", speed);
    // BotMovement uses this rate in Classic only; the other modes take theirs from the mode's
    // configuration.
    r.Field("deltaSpeedForExtraMass", deltaSpeedForExtraMass);
    r.Field("angularSpeed", angularSpeed);
}
void BotSpeedingProgram::Definition::Read(engine::ConfigReader& r) {
    ReadTerm(r, "state", state);
    r.Field("speedingParams", speedingParams);
    // The animation values sit outside speedingParams because ApplyNavigationSpeed takes them as
    // separate arguments.
    r.Field("animationBlend", animationBlend);
    r.Field("animationSpeed", animationSpeed);
}
void BotSpeedingProgram::Read(engine::ConfigReader& r) { r.Required("definitions", definitions); }
std::shared_ptr<const BotSpeedingProgram> BotSpeedingProgram::Load(std::string_view path) {
    return engine::LoadConfig<BotSpeedingProgram>(path);
}
