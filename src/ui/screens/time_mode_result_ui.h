#pragma once
// The time mode's result: every pig ranked by mass (the player with its clone's mass), the
// scores 2n, 2n - 2, ..., 2 from first to last, and a rewarded video that doubles the player's.
#include "ui/screens/result_screen.h"

#include "engine/assets/prefab.h"

#include <cstdint>
#include <string>
#include <vector>

class AudioComponent;
class ResultItem;

class TimeModeResultUI final : public ResultScreen {
public:
    static constexpr const char* kTypeName = "TimeModeResultUI";

    /// A pig as the match left it. The match is torn down before this screen shows, so the
    /// gameplay screen takes this record when the time runs out.
    struct Standing {
        std::string name;
        std::int32_t mass = 0;
        bool isAi = true;
    };
    static inline std::vector<Standing> lastStandings;

    engine::Ref<engine::Transform> _container;
    /// The template of a row ("UI/ResultRow").
    engine::PrefabRef _resultItem;
    engine::Ref<engine::ui::Button> _doubleReward;
    engine::Ref<AudioComponent> _audioComponent;
    float rowHeight = 110.0f;

    std::vector<engine::Ref<ResultItem>> _resultItems;
    std::int32_t _tempScore = 0;

    /// 2 x maxCount - 2 x place, place counted from 0.
    static std::int32_t GetScore(std::int32_t place, std::int32_t maxCount) { return 2 * maxCount - 2 * place; }
    /// Heaviest first; equal masses keep their order (bots come before the player).
    static std::vector<Standing> Ranked(std::vector<Standing> standings);

    void Restart();
    void DoubleReward();

    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

protected:
    void MainAction() override { Restart(); }
    bool KeepBlinking() const override;

private:
    void BuildRows();
    void ClearRows();
};
