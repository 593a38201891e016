#pragma once
// The local game service's own views: the player's leaderboard (best scores with their dates)
// and the achievements (every one, with the date it was unlocked). Both read the local profile
// each time they show.
#include "engine/core/math.h"
#include "ui/framework/ui_popup.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

/// "2026-12-25" for Unix seconds (UTC).
std::string GameServiceDate(std::int64_t unixSeconds);

class GameServiceView : public Common::UI::UIPopup {
public:
    engine::Ref<engine::ui::Text> textPlayer;
    engine::Ref<engine::ui::Text> textEmpty;
    /// One row per line of the view: a left (name or rank and score) and a right (date) text.
    std::vector<engine::Ref<engine::ui::Text>> rowLeft;
    std::vector<engine::Ref<engine::ui::Text>> rowRight;
    engine::Ref<engine::ui::Button> buttonClose;

    void ButtonClose();
    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

protected:
    struct Row {
        std::string left, right;
        bool highlighted = false;
    };
    virtual std::vector<Row> Rows() = 0;
    virtual std::string EmptyText() { return {}; }

private:
    void Fill();
    engine::Color m_rowColor = engine::Color::White();
    bool m_rowColorKept = false;
};

class LeaderboardUI final : public GameServiceView {
public:
    static constexpr const char* kTypeName = "LeaderboardUI";

protected:
    std::vector<Row> Rows() override;
    std::string EmptyText() override;
};

class GameServiceAchievementsUI final : public GameServiceView {
public:
    static constexpr const char* kTypeName = "GameServiceAchievementsUI";

protected:
    std::vector<Row> Rows() override;
};
