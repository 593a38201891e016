#pragma once
// The pig skins ("Data/ConfigSkins"): the catalogue, how each skin is unlocked, and the player's
// unlock state and applied skin in the settings store. A skin is known everywhere by its index in
// `items`; every pig body lists its looks in this order and the skin names table too.
//
//   { "items": [ { "name": "Classic", "lockType": "None", "categories": "Paid" },
//                { "name": "Knight", "lockType": "Coins", "categories": "Paid", "coinsPrice": 600 },
//                { "name": "Champion", "lockType": "Achievement", "categories": "Progress",
//                  "achievement": { "type": "ReachLevel_X", "paramX": 5 } } ] }
//
// The lock types and categories read as names or numbers; a lock that cannot be met (a coin
// price below 1, an achievement condition of type None) is a load error naming the item.
#include "engine/assets/config_reader.h"
#include "engine/core/event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ConfigSkins {
    static constexpr const char* PREF_ITEM_APPLIED = "Apply_Item_";
    static constexpr const char* PREF_ITEM_UNLOCK = "Unlock_Item_";
    /// The seasonal event's skin and the skin whose unlock is an achievement of its own.
    static constexpr std::int32_t EVENT_SKIN_INDEX = 17;
    static constexpr std::int32_t JUDGMENT_DAY_SKIN_INDEX = 10;

    enum class LockType : std::int32_t { None = 0, Ads = 1, Coins = 2, Achievement = 3, Event = 4 };
    enum class CategoriesEnum : std::int32_t { Paid = 0, Rating = 1, Progress = 2 };
    /// The gameplay conditions (values as ConfigSkins.Achievement.Type).
    enum class ConditionType : std::int32_t {
        None = 0,
        ReachLevel_X = 1,
        Gain_X_MassBy_Y_Sec = 2,
        EatTotal_X = 3,
        ReachRating_X = 4
    };
    struct Condition {
        ConditionType type = ConditionType::None;
        std::int32_t paramX = 0;
        std::int32_t paramY = 0;
        void Read(engine::ConfigReader& r);
    };

    struct Item {
        /// The designers' name of the skin (the shown name comes from the "SkinNames" table).
        std::string name;
        LockType lockType = LockType::None;
        CategoriesEnum categories = CategoriesEnum::Paid;
        std::int32_t coinsPrice = 0;
        Condition achievement;
        void Read(engine::ConfigReader& r);
    };

    std::vector<Item> items;

    std::int32_t ItemsTotal() const { return static_cast<std::int32_t>(items.size()); }
    const std::vector<Item>& Items() const { return items; }
    /// The item of an index; throws std::out_of_range outside the catalogue.
    const Item& GetItem(std::int32_t index) const { return items.at(static_cast<std::size_t>(index)); }

    /// The skin in use ("Apply_Item_", default 0); a stored index outside the catalogue reads as 0.
    std::int32_t AppliedItemIndex();
    /// Writes only a change.
    void SetAppliedItemIndex(std::int32_t index);
    /// Always for lockType None, else the skin's unlock flag.
    bool IsItemAvailable(std::int32_t index) const;
    /// Sets the unlock flag and tells OnItemUnlocked (the achievements listen); it neither applies
    /// the skin nor checks whether it was unlocked already.
    void UnlockItem(std::int32_t index);
    bool IsAllItemsAvailable() const;
    /// The lowest index of that lock type still to be won, or -1.
    std::int32_t GetFirstAvailableSkinIndex(LockType lockType) const;

    /// Raised by UnlockItem with the index.
    static engine::Event<std::int32_t>& OnItemUnlocked();

    void Read(engine::ConfigReader& r);

private:
    std::optional<std::int32_t> m_applied;
};
