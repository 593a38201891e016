/*
 * Builds the display from a prefab, looks up its parts by path once, and then refreshes them every
 * frame from the player's mass and the level settings. The display keeps no match state of its
 * own. Each part is checked before use, so a template that lacks one still works with the rest.
 * The banner is separate from the refresh and changes only through SetBanner().
 */
#include "runner/match_hud.h"

#include "config/config_levels.h"
#include "config/static_data.h"
#include "core/game_mode.h"
#include "engine/assets/prefab.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/player_food.h"
#include "match/player_systems.h"

#include <fmt/format.h>

namespace {
// Null when either the path or the component on it is missing.
template <class T>
T* Find(engine::GameObject& root, const char* path) {
    engine::Transform* t = root.transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}
}  // namespace

MatchHud& MatchHud::Create(engine::Scene& scene) {
    (void)scene;
    engine::GameObject& root = engine::Instantiate(engine::Prefabs::Load("UI/MatchHud"));
    MatchHud& hud = root.AddComponent<MatchHud>();
    hud.m_level = Find<engine::ui::Text>(root, "Top/Level");
    hud.m_mass = Find<engine::ui::Text>(root, "Top/Mass");
    hud.m_progress = Find<engine::ui::Image>(root, "Top/ProgressBack/ProgressFill");
    if (engine::Transform* banner = root.transform().Find("Banner")) hud.m_banner = &banner->gameObject();
    hud.m_bannerText = Find<engine::ui::Text>(root, "Banner/Label");
    return hud;
}

void MatchHud::SetBanner(const std::string& text) {
    if (m_bannerText) m_bannerText->SetText(text);
    if (m_banner) m_banner->SetActive(!text.empty());
}

void MatchHud::LateUpdate() {
    const PlayerFood* pig = PlayerSystems::Food();
    const auto levels = StaticData::Levels();
    // Without a pig or level settings the last values stay on show.
    if (!pig || !levels) return;
    const bool classic = StaticData::CurrentGameMode() == GameMode::Classic;
    // A target of 0 means there is none: the mass is then shown alone and the bar stays empty.
    const std::int32_t target = classic ? levels->CurrentInfo().limitMass : 0;
    // A clone counts toward the target: a pig of 30 and a clone of 12 show as 42.
    const std::int32_t mass = pig->mass + (PlayerSystems::CloneFood() ? PlayerSystems::CloneFood()->mass : 0);
    const std::string level = classic ? fmt::format("<b>Level {}</b>", levels->CurrentIndex() + 1) : std::string();
    const std::string weight = target > 0 ? fmt::format("<b>{}</b> / {}", mass, target) : fmt::format("<b>{}</b>", mass);
    // Written only on a change, so an unchanged label is not set again each frame.
    if (m_level && m_level->text() != level) m_level->SetText(level);
    if (m_mass && m_mass->text() != weight) m_mass->SetText(weight);
    if (m_progress)
        m_progress->fillAmount =
            target > 0 ? ConfigLevels::ProgressFraction(mass - PlayerFood::InitialMass(), target, PlayerFood::InitialMass())
                       : 0.0f;
}
