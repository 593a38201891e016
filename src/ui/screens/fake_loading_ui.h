#pragma once
// The start-up loading screen. Its bar only marks time (seven seconds of real time, shortened
// once adverts are ready or, as on a desktop, not in use), then the main menu follows. With
// isFakeComics it is the comic scene's loading screen: a full bar raises OnComicsLoadingFull
// (the comic begins) and the back key is left to the comic, which skips itself on it.
#include "engine/core/event.h"
#include "ui/framework/ui_screen.h"

namespace engine {
class Animator;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class FakeLoadingUI final : public Common::UI::UIScreen {
public:
    static constexpr const char* kTypeName = "FakeLoadingUI";
    static constexpr float DURATION = 7.0f;
    /// Where the bar jumps to once adverts are ready (or disabled).
    static constexpr float ADS_READY_TIME = 6.0f;
    /// Longer frames (back from the background) do not move the bar.
    static constexpr float MAX_FRAME = 2.0f;

    /// The advert network's state; a desktop build has none.
    static inline bool adsEnabled = false;

    engine::Ref<engine::ui::RectTransform> bannerZone;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ui::Text> hintText;
    engine::Ref<engine::ui::Image> barLoading;
    bool isFakeComics = false;
    float speed = 1.0f;
    float loadingTimer = 0.0f;
    bool isLoadingProgress = false;
    /// Raised once a bar with isFakeComics is full.
    engine::Event<> OnComicsLoadingFull;

    void Escape();
    void ToMenu();
    void AdsLoaded();
    void FitBannerByUnits(float height) override { FitZone(bannerZone.Get(), height); }

    void Update() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
