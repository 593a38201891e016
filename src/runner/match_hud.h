#pragma once
// A plain heads-up display for matches played before the real gameplay screen exists: the
// level, the pig's mass against the level's target, and a banner when the match is decided.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class MatchHud final : public engine::Behaviour {
public:
    /// Builds the display from its template on top of everything else.
    static MatchHud& Create(engine::Scene& scene);

    /// Shows the banner with this text (empty hides it).
    void SetBanner(const std::string& text);
    void LateUpdate() override;

private:
    engine::Ref<engine::ui::Text> m_level;
    engine::Ref<engine::ui::Text> m_mass;
    engine::Ref<engine::ui::Image> m_progress;
    engine::Ref<engine::GameObject> m_banner;
    engine::Ref<engine::ui::Text> m_bannerText;
};
