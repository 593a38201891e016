/*
 * Runs the comic's scene from its first frame to the load of the next one. Awake leaves at once
 * when the stored flag is set; otherwise Start wires the buttons and shows the loading screen,
 * whose full event leads through HideScreenLoading to Init. Without a loading screen Init runs
 * directly. The close button, the back key and outside callers all end in LoadNextScene, and
 * m_leaving keeps that from happening twice.
 */
#include "ui/comic/comics_manager.h"

#include "audio/audio_component.h"
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "localisation/k_text_source.h"
#include "ui/screens/fake_loading_ui.h"

namespace {
// Longer frames (back from the background) do not count towards the close button's time.
constexpr float kMaxFrame = 2.0f;

// Relies on the build order: from the scene with index 0 this loads index 1, so the game's scene
// must directly follow the comic's.
void LoadSceneAfterThis() { engine::SceneManager::LoadScene(engine::SceneManager::activeSceneBuildIndex() + 1); }
}  // namespace

bool ComicsManager::IsComics() {
    if (!m_isComics) m_isComics = engine::Prefs::GetInt(PREFS_KEY, 0) == 1;
    return *m_isComics;
}

void ComicsManager::SetIsComics(bool value) {
    engine::Prefs::SetInt(PREFS_KEY, value ? 1 : 0);
    engine::Prefs::Save();
    m_isComics = value;
}

void ComicsManager::Awake() {
    if (!IsComics()) return;
    // Seen before: straight on to the game, nothing of the comic shows.
    m_leaving = true;
    LoadSceneAfterThis();
}

void ComicsManager::Start() {
    if (m_leaving) return;
    // The callbacks hold a checked reference instead of a bare this, so one that runs after the
    // manager is gone does nothing.
    engine::Ref<ComicsManager> self(this);
    if (engine::ui::Button* select = selectButton.Get()) {
        select->onClick.Clear();
        m_subscriptions += select->onClick.Subscribe([self] {
            if (!self) return;
            self->ShowSelect(false);
            self->activateButton = true;
            self->timer = 0.0f;
        });
    }
    if (engine::ui::Button* close = closeButton.Get()) {
        close->onClick.Clear();
        m_subscriptions += close->onClick.Subscribe([self] {
            if (self) self->LoadNextScene();
        });
    }
    ShowSelect(true);
    if (FakeLoadingUI* loading = screenLoading.Get()) {
        // Subscribed before Show, so an event raised during that call would still be heard.
        m_subscriptions += loading->OnComicsLoadingFull.Subscribe([self] {
            if (self) self->HideScreenLoading();
        });
        loading->Show(0.0f);
    } else {
        Init();
    }
}

void ComicsManager::ShowSelect(bool select) {
    // The two buttons swap places: whichever value is passed, one is switched on and the other
    // off.
    if (engine::ui::Button* button = selectButton.Get()) button->gameObject().SetActive(select);
    if (engine::ui::Button* button = closeButton.Get()) button->gameObject().SetActive(!select);
}

void ComicsManager::Update() {
    if (m_leaving) return;
    const float frame = engine::Time::unscaledDeltaTime();
    // With timeActivateButton 3, two counted seconds followed by a 5 second frame leave the timer
    // at 2, so the player still has a second to press close.
    if (activateButton && frame < kMaxFrame) {
        timer += frame;
        if (timer >= timeActivateButton) {
            activateButton = false;
            timer = 0.0f;
            ShowSelect(true);
        }
    }
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) LoadNextScene();
}

void ComicsManager::HideScreenLoading() {
    if (FakeLoadingUI* loading = screenLoading.Get()) loading->Hide(0.0f);
    Init();
}

void ComicsManager::Init() {
    language = KTools::KTextSource::DeviceLanguageCode();
    if (language.empty()) language = DEFAULT_LANGUAGE_CODE;
    if (engine::Animator* comic = comicsAnimator.Get()) {
        // The comparison is with upper-case "RU"; any other code, including the default, takes the
        // English branch.
        if (language == "RU")
            comic->SetBool("isRus", true);
        else
            comic->SetBool("isEng", true);
    }
    if (AudioComponent* soundtrack = audioComponent.Get()) soundtrack->Execute();
}

void ComicsManager::LoadNextScene() {
    if (m_leaving) return;
    // Set before anything else, so a second call in the same frame, say from the back key and the
    // animation's end, returns early.
    m_leaving = true;
    SetIsComics(true);
    if (AudioComponent* soundtrack = audioComponent.Get()) soundtrack->Stop();
    LoadSceneAfterThis();
}

void ComicsManager::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "comicsAnimator", comicsAnimator);
    ctx.Reference(r, "screenLoading", screenLoading);
    ctx.Reference(r, "selectButton", selectButton);
    ctx.Reference(r, "closeButton", closeButton);
    r.Field("timeActivateButton", timeActivateButton, 0.1f, 60.0f);
    ctx.Reference(r, "audioComponent", audioComponent);
}
