/*
 * Groups the catalogue's skins in one pass, opening a new tab when a category first turns up.
 */
#include "ui/screens/skin_ui.h"

#include <algorithm>

std::vector<SkinUI> SkinUI::SortByCategories(const ConfigSkins& skins) {
    std::vector<SkinUI> tabs;
    for (std::int32_t index = 0; index < skins.ItemsTotal(); ++index) {
        const ConfigSkins::CategoriesEnum category = skins.GetItem(index).categories;
        auto tab =
            std::find_if(tabs.begin(), tabs.end(), [category](const SkinUI& t) { return t.categories == category; });
        // The iterator from insert replaces the old one, which growing the vector invalidates.
        if (tab == tabs.end()) tab = tabs.insert(tabs.end(), SkinUI{{}, category});
        tab->idSkins.push_back(index);
    }
    return tabs;
}
