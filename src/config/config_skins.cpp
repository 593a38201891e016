/*
 * Loads the skin catalogue, refuses one whose locks could not work, and then answers which skins
 * are unlocked and which is worn. An item checks its own lock once its fields are read, and
 * ConfigSkins::Read then checks the catalogue as a whole. Unlock flags live in the persisted store
 * under the item's index, so reordering the items hands stored unlocks to other skins.
 */
#include "config/config_skins.h"

#include "core/persisted_keys.h"

#include <array>
#include <string_view>

namespace {

// Reads an enum written as a name or a number; an absent field keeps the caller's default. A
// name's position in `names` becomes the value, so "Coins" at position 2 gives LockType::Coins and
// the tables must follow their enums. A number must lie in 0 to N - 1: the five lock names admit 4
// and refuse 5.
template <class E, std::size_t N>
void ReadNamed(engine::ConfigReader& r, const char* field, E& value, const std::array<std::string_view, N>& names) {
    if (!r.Has(field)) return;
    if (r.node().at(field).is_string()) {
        std::string name;
        r.Field(field, name);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) {
                value = static_cast<E>(i);
                return;
            }
        r.Fail(r.FieldPath(field), "unknown value \"" + name + "\"");
    }
    std::int32_t raw = 0;
    r.Field(field, raw);
    if (raw < 0 || raw >= static_cast<std::int32_t>(N)) r.Fail(r.FieldPath(field), "value out of range");
    value = static_cast<E>(raw);
}

constexpr std::array<std::string_view, 5> kLockNames = {"None", "Ads", "Coins", "Achievement", "Event"};
constexpr std::array<std::string_view, 3> kCategoryNames = {"Paid", "Rating", "Progress"};
constexpr std::array<std::string_view, 5> kConditionNames = {"None", "ReachLevel_X", "Gain_X_MassBy_Y_Sec",
                                                             "EatTotal_X", "ReachRating_X"};

}  // namespace

void ConfigSkins::Condition::Read(engine::ConfigReader& r) {
    ReadNamed(r, "type", type, kConditionNames);
    r.Field("paramX", paramX);
    r.Field("paramY", paramY);
}

void ConfigSkins::Item::Read(engine::ConfigReader& r) {
    r.Field("name", name);
    ReadNamed(r, "lockType", lockType, kLockNames);
    ReadNamed(r, "categories", categories, kCategoryNames);
    r.Field("coinsPrice", coinsPrice);
    r.Field("achievement", achievement);
    // Needs the lock type and the price read first; the default price is 0, so a coin skin that
    // omits it fails here.
    if (lockType == LockType::Coins && coinsPrice < 1) r.Fail(r.FieldPath("coinsPrice"), "a coin skin needs a price of at least 1");
    if (lockType == LockType::Achievement && achievement.type == ConditionType::None)
        r.Fail(r.FieldPath("achievement"), "an achievement skin needs a condition");
}

void ConfigSkins::Read(engine::ConfigReader& r) {
    r.Field("items", items);
    // A bot's skin must differ from the player's, so a catalogue needs two skins.
    if (items.size() < 2) r.Fail(r.FieldPath("items"), "at least two skins are needed");
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].lockType != LockType::Achievement) continue;
        // Looking only at earlier items meets each pair once: if items 2 and 5 share a condition,
        // that shows at i = 5, j = 2.
        for (std::size_t j = 0; j < i; ++j) {
            const Condition& a = items[i].achievement;
            const Condition& b = items[j].achievement;
            if (items[j].lockType == LockType::Achievement && a.type == b.type && a.paramX == b.paramX && a.paramY == b.paramY)
                r.Fail(r.FieldPath("items"), "items " + std::to_string(j) + " and " + std::to_string(i) +
                                                 " share one condition: only one of them could unlock");
        }
    }
}

std::int32_t ConfigSkins::AppliedItemIndex() {
    if (!m_applied) {
        const std::int32_t stored = PersistedKeys::Apply_Item_.Get();
        // Checked against the catalogue once, then cached: with 12 skins a stored 15 gives 0, and
        // the store itself is left as it was.
        m_applied = stored >= 0 && stored < ItemsTotal() ? stored : 0;
    }
    return *m_applied;
}

void ConfigSkins::SetAppliedItemIndex(std::int32_t index) {
    if (m_applied && *m_applied == index) return;
    m_applied = index;
    PersistedKeys::Apply_Item_.Set(index);
}

bool ConfigSkins::IsItemAvailable(std::int32_t index) const {
    if (index < 0 || index >= ItemsTotal()) return false;
    return GetItem(index).lockType == LockType::None || PersistedKeys::Unlock_Item_(index).Get();
}

void ConfigSkins::UnlockItem(std::int32_t index) {
    if (index < 0 || index >= ItemsTotal()) return;
    // Stored before the event, so a listener that asks IsItemAvailable already sees the skin as
    // unlocked.
    PersistedKeys::Unlock_Item_(index).Set(true);
    OnItemUnlocked().Invoke(index);
}

bool ConfigSkins::IsAllItemsAvailable() const {
    for (std::int32_t i = 0; i < ItemsTotal(); ++i)
        if (!IsItemAvailable(i)) return false;
    return true;
}

std::int32_t ConfigSkins::GetFirstAvailableSkinIndex(LockType lockType) const {
    for (std::int32_t i = 0; i < ItemsTotal(); ++i)
        if (GetItem(i).lockType == lockType && !PersistedKeys::Unlock_Item_(i).Get()) return i;
    return -1;
}

// One event shared by all ConfigSkins objects, so its listeners do not depend on which loaded
// asset raises it.
engine::Event<std::int32_t>& ConfigSkins::OnItemUnlocked() {
    static engine::Event<std::int32_t> event;
    return event;
}
