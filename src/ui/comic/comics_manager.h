#pragma once
// The comic of the first start, in a scene of its own before the game's: a loading screen, then
// a short animated comic in the device's language group (Russian, or the English version for
// everyone else), which the player may skip. Skipping takes two presses, the select button and
// then, within timeActivateButton seconds, the close button that replaces it; the back key skips
// at once, also while the loading screen is up. At the end, or when skipped, "FinishComics" is
// stored and the next scene loads; from then on the scene moves on as soon as it starts.
#include "core/singleton.h"
#include "engine/core/event.h"
#include "engine/scene/object.h"

#include <optional>
#include <string>

namespace engine {
class Animator;
class ConfigReader;
class TemplateContext;
namespace ui {
class Button;
}
}  // namespace engine
class AudioComponent;
class FakeLoadingUI;

class ComicsManager final : public Singleton<ComicsManager> {
public:
    static constexpr const char* kTypeName = "ComicsManager";
    static constexpr const char* DEFAULT_LANGUAGE_CODE = "EN";
    static constexpr const char* PREFS_KEY = "FinishComics";

    engine::Ref<engine::Animator> comicsAnimator;
    engine::Ref<FakeLoadingUI> screenLoading;
    engine::Ref<engine::ui::Button> selectButton;
    engine::Ref<engine::ui::Button> closeButton;
    /// Seconds the close button stays once the select button was pressed.
    float timeActivateButton = 3.0f;
    engine::Ref<AudioComponent> audioComponent;
    bool activateButton = false;
    float timer = 0.0f;
    std::string language;

    /// The comic has been seen (or skipped) before; cached after the first read.
    bool IsComics();
    void SetIsComics(bool value);

    /// The loading screen's bar is full: the comic begins.
    void HideScreenLoading();
    /// Starts the comic in the device's language group and its soundtrack.
    void Init();
    /// Ends the comic (once): remembered for good, the soundtrack stops, the next scene loads.
    void LoadNextScene();
    /// The comic (or its loading screen) is on screen.
    bool IsPlaying() const { return !m_leaving; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void ShowSelect(bool select);

    std::optional<bool> m_isComics;
    bool m_leaving = false;
    engine::SubscriptionBag m_subscriptions;
};
