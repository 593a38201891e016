#pragma once
// One tab of the shop: the skins of one category, in catalogue order.
#include "config/config_skins.h"

#include <cstdint>
#include <vector>

struct SkinUI {
    std::vector<std::int32_t> idSkins;
    ConfigSkins::CategoriesEnum categories = ConfigSkins::CategoriesEnum::Paid;

    /// The tabs of a catalogue, in the order their categories first appear in it.
    static std::vector<SkinUI> SortByCategories(const ConfigSkins& skins);
};
