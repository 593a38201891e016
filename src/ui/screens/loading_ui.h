#pragma once
// The match loading screen: while its bar fills over 2.5 seconds of game time it runs the match
// loader's five steps at 10, 20, 30, 40 and 50 %, each once and in order, shows a random loading
// hint, and moves on to the pre-gameplay screen when the bar is full.
#include "ui/framework/ui_screen.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace KTools {
class KTextSource;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class LoadingUI final : public Common::UI::UIScreen {
public:
    static constexpr const char* kTypeName = "LoadingUI";
    static constexpr float LOADING_TIME = 2.5f;

    engine::Ref<engine::ui::RectTransform> bannerZone;
    engine::Ref<engine::ui::Text> hintText;
    engine::Ref<engine::ui::Image> barLoading;
    engine::Ref<KTools::KTextSource> hintsSource;
    bool isLoadingProgress = false;
    float loadingTimer = 0.0f;

    using ProgressTest = std::function<bool(float)>;
    /// The steps still due, in order; a step that ran is left empty.
    std::vector<std::pair<ProgressTest, std::optional<std::function<void()>>>> loadingDictionary;

    /// What a loading step does: the match loader's step by index (the game fills it).
    static inline std::function<void(int step)> doLoadingStep;

    void Escape();
    void ToGame();
    void FitBannerByUnits(float height) override { FitZone(bannerZone.Get(), height); }

    void Update() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void Advance(float progress);
};
