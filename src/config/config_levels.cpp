/*
 * Loads the level table and tracks the player's place in it. The index is fetched from storage on
 * first use, then lives in memory until it is saved or reset. Level lookups compare an index with
 * the table's size and fall back to infiniteModeInfo outside it, while the end-game checks use the
 * fixed border instead.
 */
#include "config/config_levels.h"

#include "config/config_limits.h"
#include "core/persisted_keys.h"

#include <algorithm>
#include <string>

namespace {

void RequirePositive(const engine::ConfigReader& r, const char* field, std::int32_t value) {
    if (value <= 0) {
        const std::string where = r.FieldPath(field);
        r.Fail(where, "must be above 0, is " + std::to_string(value));
    }
}

}  // namespace

void ConfigLevels::LevelInfo::Read(engine::ConfigReader& r) {
    r.Field("playerAgent", playerAgent);
    using namespace ConfigLimits;
    r.Field("playerBigMass", playerBigMass, 0, kMaxMass);
    r.Field("playerMassHalfLife", playerMassHalfLife);
    r.Field("botAgent", botAgent);
    r.Field("botActor", botActor);
    r.Field("botMaxStartMass", botMaxStartMass, 0, kMaxMass);
    r.Field("botMassHalfLife", botMassHalfLife);
    r.Field("botsAmount", botsAmount, 0, kMaxBotsAmount);
    r.Required("limitMass", limitMass);
    r.Field("cameraZoom", cameraZoom);
    // Written as a negated comparison so that NaN is refused as well; a test for <= 0 would let it
    // through.
    if (!(cameraZoom > 0.0f)) r.Fail(r.path() + ".cameraZoom", "must be positive");
    RequirePositive(r, "playerMassHalfLife", playerMassHalfLife);
    RequirePositive(r, "botMassHalfLife", botMassHalfLife);
    RequirePositive(r, "limitMass", limitMass);
    if (limitMass > kMaxMass) r.Fail(r.FieldPath("limitMass"), "must be at most " + std::to_string(kMaxMass));
}

void ConfigLevels::Read(engine::ConfigReader& r) {
    r.Required("infos", infos);
    if (infos.empty()) r.Fail("infos", "the level table is empty");
    r.Required("infiniteModeInfo", infiniteModeInfo);
}

std::int32_t ConfigLevels::CurrentIndex() {
    // A negative stored index becomes 0, since the index is later used as a subscript into infos.
    if (!m_index) m_index = std::max(0, PersistedKeys::Current_Level_Index.Get());
    return *m_index;
}

void ConfigLevels::SetCurrentIndex(std::int32_t index) {
    m_index = std::max(0, index);
    if (onLevelReached) onLevelReached(*m_index + 1);
}

// Going through CurrentIndex loads the index first when memory is empty, so a save straight after
// a reset writes the checkpoint back.
void ConfigLevels::SaveCurrentLevelIndex() { PersistedKeys::Current_Level_Index.Set(CurrentIndex()); }

void ConfigLevels::ResetCurrentLevelIndex() { m_index.reset(); }

// With 12 levels in the table, indices 0 to 11 use it and 12 is the first endless one. An empty
// table makes every index endless, so CurrentInfo does not subscript it.
bool ConfigLevels::IsInfiniteMode() { return CurrentIndex() >= SafeLevelBorder(); }

const ConfigLevels::LevelInfo& ConfigLevels::CurrentInfo() {
    return IsInfiniteMode() ? infiniteModeInfo : infos[static_cast<std::size_t>(CurrentIndex())];
}

const ConfigLevels::LevelInfo& ConfigLevels::GetInfoByIndex(std::int32_t index) const {
    if (index >= 0 && index < SafeLevelBorder()) return infos[static_cast<std::size_t>(index)];
    return infiniteModeInfo;
}

bool ConfigLevels::IsEndGame() { return CurrentIndex() > LIMIT_END_GAME_BORDER - 1; }

// With a border of 10, index 9 stays 9, while 10 and 25 both give 9.
std::int32_t ConfigLevels::CurrentIndexLimitEndGame() { return std::min(CurrentIndex(), LIMIT_END_GAME_BORDER - 1); }

float ConfigLevels::ProgressFraction(std::int32_t extraMass, std::int32_t limitMass, std::int32_t initialMass) {
    // extraMass counts from initialMass: with a target of 100, a start of 20 and 40 gained, the
    // result is 40 / 80 = 0.5.
    const float span = static_cast<float>(limitMass - initialMass);
    // A target at or below the starting mass leaves nothing to divide by, so any gain counts as
    // complete.
    if (span <= 0.0f) return extraMass > 0 ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(extraMass) / span, 0.0f, 1.0f);
}
