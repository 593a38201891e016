/*
 * Reads the booster settings and checks their ranges while loading, so a bad value is reported
 * with its field path. The per-mode list holds only paths; a set itself is loaded by
 * BoostersInfoConfigRef::Get on first use.
 */
#include "match/booster_config.h"

#include <string>

namespace {

std::string Where(const engine::ConfigReader& r, const char* field) {
    return r.FieldPath(field);
}

}  // namespace

void BoosterInfo::Read(engine::ConfigReader& r) {
    r.Required("boosterType", boosterType);
    const auto type = static_cast<int>(boosterType);
    if (type < 0 || type > 2) r.Fail(Where(r, "boosterType"), "not a booster type: " + std::to_string(type));
    r.Field("timeEffects", timeEffects);
    // Written as a negated comparison so that NaN is rejected along with 0 and negative values.
    if (!(timeEffects > 0.0f)) r.Fail(Where(r, "timeEffects"), "must be above 0");
    r.Field("keyName", keyName);
    r.Field("helperValue", helperValue);
    r.Field("originalChance", originalChance);
    if (!(originalChance > 0.0f)) r.Fail(Where(r, "originalChance"), "must be above 0");
    r.Field("chanceOffset", chanceOffset);
}

void BoostersInfoConfig::Read(engine::ConfigReader& r) {
    r.Field("countBoosters", countBoosters);
    if (countBoosters < 0) r.Fail(Where(r, "countBoosters"), "must not be negative");
    r.Required("boostersInfo", boostersInfo);
    if (boostersInfo.empty()) r.Fail(Where(r, "boostersInfo"), "the booster set lists no effect");
}

std::shared_ptr<const BoostersInfoConfig> BoostersInfoConfigRef::Get() const {
    // An empty path gives null. The first successful load is kept, so path must be set before the
    // first Get; if loading throws, nothing is cached and the next call tries again.
    if (!m_cached && !path.empty()) m_cached = engine::LoadConfig<BoostersInfoConfig>(path);
    return m_cached;
}

void BoostersInfoConfigRef::ReadValue(const engine::ConfigReader& r) {
    // An explicit null in the file means no set, the same as an empty path.
    if (r.node().is_null()) {
        path.clear();
        return;
    }
    r.Value(path);
}

void BoosterConfigs::Read(engine::ConfigReader& r) {
    r.Required("gameMode", gameMode);
    if (!IsDefined(gameMode)) r.Fail(Where(r, "gameMode"), "not a game mode");
    r.Field("boostersConfig", boostersConfig);
}

void BoostersConfig::Read(engine::ConfigReader& r) {
    r.Required("boosters", boosters);
    if (boosters.empty()) r.Fail("boosters", "no booster set is listed");
}
