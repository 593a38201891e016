/*
 * Runs the window flow: one current screen with a stack of popups above it. Static calls find the
 * controller of the active scene, which looks a window type up in the two lists filled by Load.
 * Init hides the listed windows and subscribes to their events; those subscriptions, not the show
 * calls, keep the current screen, the previous screen and the popup stack, and drive time, music,
 * camera and backdrops. A screen change hides the current screen first, and its AfterHide shows
 * NextScreen. Load has to come before Start, which calls Init and opens the first window.
 */
#include "ui/framework/ui_controller.h"

#include "audio/audio_component.h"
#include "audio/game_sounds.h"
#include "core/persisted_keys.h"
#include "core/time_utility.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "ui/framework/popup_animation.h"
#include "ui/framework/ui_popup.h"
#include "ui/framework/ui_screen.h"
#include "ui/framework/window_roles.h"
#include "world/sceneries.h"

using Common::UI::ShowHideEvent;
using Common::UI::UICanvasGroup;
using Common::UI::UIPopup;
using Common::UI::UIPopupAnimation;

namespace {

// Shared by Instance and OnDestroy. It holds a Ref, so a destroyed controller reads as null.
engine::Ref<UIController>& Cached() {
    static engine::Ref<UIController> cached;
    return cached;
}

// Backdrops are optional: with no Sceneries instance the call does nothing.
void ShowBackdrop(Sceneries::Type type) {
    if (Sceneries* sceneries = Sceneries::Instance()) sceneries->Show(type);
}

void HideBackdrop(Sceneries::Type type) {
    if (Sceneries* sceneries = Sceneries::Instance()) sceneries->Hide(type);
}

void SetPolling(bool on) {
    if (UIController::hooks().setSignInPolling) UIController::hooks().setSignInPolling(on);
}

void SetAudioPause(bool paused) { engine::Audio::SetPause(paused); }

}  // namespace

// One set of callbacks for the whole program. An entry may be unset, so test it before calling it.
UIController::Hooks& UIController::hooks() {
    static Hooks hooks;
    return hooks;
}

// Raised from BeforeShow, so listeners hear of a window before its fade starts, when it already
// counts as the current screen or the top popup.
engine::Event<WindowType>& UIController::OnWindowShown() {
    static engine::Event<WindowType> event;
    return event;
}

UIController* UIController::Instance() {
    engine::Ref<UIController>& cached = Cached();
    // A controller waiting to be destroyed is treated as gone, so the search below can find its
    // replacement.
    if (UIController* controller = cached.Get(); controller && !controller->isDestroyPending()) return controller;
    engine::Scene* scene = engine::Scene::Active();
    cached = scene ? scene->FindObjectOfType<UIController>(true) : nullptr;
    return cached.Get();
}

bool UIController::IsScreenOfType(const UICanvasGroup* screen, WindowType type) const {
    // Without this test a null screen would match an entry whose window is unset, as both pointers
    // would be null.
    if (!screen) return false;
    for (const ScreenSetup& setup : screenSetups)
        if (setup.type == type && setup.screen.Get() == screen) return true;
    return false;
}

// ---- the static entry points -------------------------------------------------------------

void UIController::Show(WindowType type) {
    // Recorded even when there is no controller to show the window.
    s_requested.push_back(type);
    if (UIController* controller = Instance()) controller->ShowWindow(type);
}

void UIController::HidePopup() {
    if (UIController* controller = Instance()) controller->HideTopPopup();
}

void UIController::ShowPreviousScreen() {
    if (UIController* controller = Instance()) controller->GoToPreviousScreen();
}

bool UIController::IsPreviouslyShowScreen() {
    UIController* controller = Instance();
    return controller && controller->previouslyShownScreen;
}

WindowType UIController::GetPreviousScreenType() {
    UIController* controller = Instance();
    // With no controller, the main menu is reported as the previous screen.
    return controller ? controller->previouslyWindowType : WindowType::MainMenu;
}

bool UIController::TestNowShownScreen(const UICanvasGroup& screen) {
    UIController* controller = Instance();
    return controller && controller->nowShownScreen.Get() == &screen;
}

bool UIController::TestNowShownScreen(WindowType type) {
    UIController* controller = Instance();
    return controller && controller->IsScreenOfType(controller->nowShownScreen.Get(), type);
}

bool UIController::TestPreviouslyShownScreen(const UICanvasGroup& screen) {
    UIController* controller = Instance();
    return controller && controller->previouslyShownScreen.Get() == &screen;
}

bool UIController::TestPreviouslyShownScreen(WindowType type) {
    UIController* controller = Instance();
    return controller && controller->IsScreenOfType(controller->previouslyShownScreen.Get(), type);
}

bool UIController::TestNowShownPopup(const UICanvasGroup& popup) {
    UIController* controller = Instance();
    // Looks at the top of the stack alone; a popup open beneath another gives false.
    return controller && !controller->popupsStack.empty() && controller->popupsStack.back().Get() == &popup;
}

bool UIController::TestNowShownPopup(WindowType type) {
    UIController* controller = Instance();
    if (!controller || controller->popupsStack.empty()) return false;
    const UICanvasGroup* top = controller->popupsStack.back().Get();
    for (const PopupSetup& setup : controller->popupSetups)
        if (setup.type == type && setup.popup.Get() == top) return true;
    return false;
}

bool UIController::TestNowShown(WindowType type) { return TestNowShownScreen(type) || TestNowShownPopup(type); }

bool UIController::TestAndHidePopup(const UIPopup& popup) {
    // HidePopup takes whatever is on top, so this test keeps a popup from closing a different one
    // that was opened over it.
    if (!TestNowShownPopup(popup)) return false;
    HidePopup();
    return true;
}

bool UIController::TestAndHidePopup(WindowType type) {
    if (!TestNowShownPopup(type)) return false;
    HidePopup();
    return true;
}

UICanvasGroup* UIController::GetScreenByWindowType(WindowType type) {
    UIController* controller = Instance();
    if (!controller) return nullptr;
    for (const ScreenSetup& setup : controller->screenSetups)
        if (setup.type == type) return setup.screen.Get();
    return nullptr;
}

bool UIController::IsRegistered(WindowType type) {
    UIController* controller = Instance();
    if (!controller) return false;
    // An entry whose window is unset or has been destroyed counts as not registered.
    for (const ScreenSetup& setup : controller->screenSetups)
        if (setup.type == type && setup.screen) return true;
    for (const PopupSetup& setup : controller->popupSetups)
        if (setup.type == type && setup.popup) return true;
    return false;
}

std::optional<WindowType> UIController::TypeOf(const UICanvasGroup& window) {
    UIController* controller = Instance();
    if (!controller) return std::nullopt;
    for (const ScreenSetup& setup : controller->screenSetups)
        if (setup.screen.Get() == &window) return setup.type;
    for (const PopupSetup& setup : controller->popupSetups)
        if (setup.popup.Get() == &window) return setup.type;
    return std::nullopt;
}

// ---- tutorial flags ------------------------------------------------------------------------

namespace {
// Takes the Flag as an int, so its values must stay 0 for Tutorial and 1 for Death; any other
// value selects the menu key.
const PersistedSetting<bool>& FlagKey(int flag) {
    switch (flag) {
        case 0: return PersistedKeys::Shown_Tutorial;
        case 1: return PersistedKeys::Shown_Tutorial_Death;
        default: return PersistedKeys::Shown_Tutorial_Menu;
    }
}
}  // namespace

bool UIController::ReadFlag(Flag flag) {
    std::optional<bool>& cache = flag == Flag::Tutorial ? m_tutorial : flag == Flag::Death ? m_tutorial_death : m_tutorial_menu;
    // The setting is read when the cache is empty; after that the cached value answers.
    if (!cache) cache = FlagKey(static_cast<int>(flag)).Get();
    return *cache;
}

void UIController::WriteFlag(Flag flag, bool value) {
    std::optional<bool>& cache = flag == Flag::Tutorial ? m_tutorial : flag == Flag::Death ? m_tutorial_death : m_tutorial_menu;
    // An empty cache does not skip the write, even if the stored value is the same. When
    // Tutorial_3_1 and then Tutorial_3_2 close, the second write of the Death flag ends here.
    if (cache && *cache == value) return;
    cache = value;
    FlagKey(static_cast<int>(flag)).Set(value);
}

bool UIController::HasShownTutorial() {
    UIController* controller = Instance();
    // With no controller to hold the cache, the stored setting is read directly.
    return controller ? controller->ReadFlag(Flag::Tutorial) : PersistedKeys::Shown_Tutorial.Get();
}

bool UIController::HasShownTutorialDeath() {
    UIController* controller = Instance();
    return controller ? controller->ReadFlag(Flag::Death) : PersistedKeys::Shown_Tutorial_Death.Get();
}

bool UIController::HasShownTutorialMenu() {
    UIController* controller = Instance();
    return controller ? controller->ReadFlag(Flag::Menu) : PersistedKeys::Shown_Tutorial_Menu.Get();
}

// ---- start-up and registration -----------------------------------------------------------

void UIController::Start() {
    // The scene's main camera, when the registry does not name one.
    if (!mainCamera)
        for (engine::Camera* camera : scene().FindObjectsOfType<engine::Camera>())
            if (camera->CompareTag("MainCamera")) mainCamera = camera;
    if (hooks().listenToSkinAchievements) hooks().listenToSkinAchievements();
    // Hides the listed windows and attaches their reactions, so it has to come before the first
    // Show.
    Init();
    // No match has run yet, so the first CleanUpAfterGameplay returns at once. MainLevelLoading
    // clears the flag.
    cleanedUpAfterGameplay = true;
    Show(WindowType::InitialFakeLoading);
}

void UIController::OnDestroy() {
    // Another controller may already be cached, and its entry has to survive the destruction of
    // this one.
    if (Cached().Get() == this) Cached().Reset();
}

void UIController::Init() {
    popupsStack.clear();
    popupsStack.reserve(2);
    // Read before it is set, so the Init that sets it remembers false and the adverts hook is
    // skipped after its loading window. An Init that finds it already set lets the hook run.
    m_initialLoadingShownBefore = PersistedKeys::ShowInitialLoadingThisRun.Get();
    if (!m_initialLoadingShownBefore) PersistedKeys::ShowInitialLoadingThisRun.Set(true);
    for (const ScreenSetup& setup : screenSetups)
        if (UICanvasGroup* screen = setup.screen.Get()) SubscribeScreen(*screen, setup.type);
    for (const PopupSetup& setup : popupSetups)
        if (UICanvasGroup* popup = setup.popup.Get()) SubscribePopup(*popup, setup.type);
    AttachClickSounds();
}

void UIController::AttachClickSounds() {
    // Every button of every window clicks; done once, as the windows live for the whole run.
    if (m_clickSoundsAttached) return;
    // A repeated Init rebuilds the windows' own subscriptions, but UnsubscribeAll does not touch
    // the buttons, so attaching again would play two clicks for one press.
    m_clickSoundsAttached = true;
    auto attach = [](UICanvasGroup& window) {
        for (engine::ui::Button* button : window.gameObject().GetComponentsInChildren<engine::ui::Button>(true))
            button->onClick.SubscribeForever([] { GameSounds::Play("click"); });
    };
    for (const ScreenSetup& setup : screenSetups)
        if (UICanvasGroup* screen = setup.screen.Get()) attach(*screen);
    for (const PopupSetup& setup : popupSetups)
        if (UICanvasGroup* popup = setup.popup.Get()) attach(*popup);
}

void UIController::SubscribeScreen(UICanvasGroup& screen, WindowType type) {
    // Hidden before the subscriptions below exist, so on the first Init this hide is not recorded
    // as a screen change.
    screen.Hide(0.0f);
    screen.UnsubscribeAll();
    engine::Ref<UICanvasGroup> self(screen);
    // The current screen changes here and not in ShowScreen, so while the old screen fades out it
    // still counts as the current one.
    screen.Subscribe(ShowHideEvent::BeforeShow, [this, self, type] {
        nowShownScreen = self;
        OnWindowShown().Invoke(type);
    });
    const auto remember = [this, self, type] {
        previouslyShownScreen = self;
        previouslyWindowType = type;
    };
    // Recorded at BeforeHide so that it holds even if the hide is interrupted, and again at
    // AfterHide ahead of the next show, whose reactions may ask for the previous screen.
    screen.Subscribe(ShowHideEvent::BeforeHide, remember);
    screen.Subscribe(ShowHideEvent::AfterHide, remember);
    // The order of subscription matters: remember has run by now, and the type's own AfterHide
    // reactions, added last, run once the next screen has begun to show.
    screen.Subscribe(ShowHideEvent::AfterHide, [this] {
        if (UICanvasGroup* next = NextScreen.Get()) next->Show(screenShowTime);
    });
    // Adverts are not shown on this platform, so no banner ever takes room; FitBanner stays
    // for the day one does.
    SubscribeReactions(screen, type);
}

void UIController::SubscribePopup(UICanvasGroup& popup, WindowType type) {
    popup.Hide(0.0f);
    popup.UnsubscribeAll();
    engine::Ref<UICanvasGroup> self(popup);
    // A popup is on the stack at most once: shown again while open it moves to the top (as it is
    // drawn), and hiding it removes that popup, not whichever happens to be on top.
    popup.Subscribe(ShowHideEvent::BeforeShow, [this, self, type] {
        // With A below B on the stack, showing A again leaves B below A.
        std::erase(popupsStack, self);
        popupsStack.push_back(self);
        OnWindowShown().Invoke(type);
    });
    // The popup leaves the stack as its hide starts, so by AfterHide the one below is already the
    // top.
    popup.Subscribe(ShowHideEvent::BeforeHide, [this, self] { std::erase(popupsStack, self); });
    if (type == WindowType::Resurrection) {
        if (auto* offer = dynamic_cast<IContinueOffer*>(&popup)) {
            if (auto* music = dynamic_cast<ILevelMusicPlayer*>(GetScreenByWindowType(WindowType::Gameplay))) {
                // The bare interface pointer cannot tell when its object is destroyed, so a Ref to
                // the same object is kept beside it and tested before the call.
                engine::Ref<engine::Object> gameplay(dynamic_cast<engine::Object*>(music));
                offer->SetOnContinue([gameplay, music] {
                    if (gameplay) music->PlayLevelMusic();
                });
            }
        }
    }
    SubscribeReactions(popup, type);
}

void UIController::SetProjection(bool orthographic) {
    if (engine::Camera* camera = mainCamera.Get()) camera->orthographic = orthographic;
}

void UIController::SetBackground(bool on) {
    if (engine::GameObject* background = mainBackground.Get()) background->SetActive(on);
}

void UIController::StopAllMusic(bool keepMenuMusic) {
    // The menu music is spared by being named in the list given to the hook; with keepMenuMusic
    // false the list stays empty.
    std::vector<AudioComponent*> except;
    if (keepMenuMusic && mainMenuMusic) except.push_back(mainMenuMusic.Get());
    if (hooks().stopAllMusic) hooks().stopAllMusic(except);
}

// Attaches what a window type does to the rest of the game. It is called after the bookkeeping
// subscriptions, so when a reaction runs, the current screen and the popup stack are already up to
// date. Many actions capture this directly, so the controller must outlive the events of its
// windows.
void UIController::SubscribeReactions(UICanvasGroup& window, WindowType type) {
    using E = ShowHideEvent;
    const auto on = [&window](E event, std::function<void()> action) { window.Subscribe(event, std::move(action)); };
    const auto stopTime = [] { TimeUtility::Stop(); };
    const auto playTime = [] { TimeUtility::Play(); };
    // A page of a tutorial chain: time stands still while it is open, its flag is set once it
    // has closed, and the next page (if any) follows.
    const auto tutorialPage = [&](Flag flag, std::optional<WindowType> next) {
        on(E::BeforeShow, stopTime);
        // Captures by value, because the action runs long after tutorialPage has returned.
        on(E::AfterHide, [this, flag, next] {
            // Time resumes before the next page opens, as that page's BeforeShow stops it again.
            // Closing Tutorial_4_1 sets the Menu flag and then shows Tutorial_4_2, so a chain
            // broken off there does not start again with the next main menu.
            TimeUtility::Play();
            WriteFlag(flag, true);
            if (next) Show(*next);
        });
    };
    switch (type) {
        case WindowType::MainMenu:
            on(E::BeforeShow, [this] {
                // The cleanup stops all music, so it must run before the menu music is started.
                // When no cleanup is due, StopAllMusic(true) leaves menu music that is already
                // playing alone.
                CleanUpAfterGameplay();
                StopAllMusic(true);
                if (AudioComponent* music = mainMenuMusic.Get()) music->Execute();
                SetBackground(true);
                // Runs each time the menu opens, also when the cleanup above has returned early.
                if (hooks().shutDownMatch) hooks().shutDownMatch();
                SetProjection(false);
                SetPolling(true);
            });
            // The backdrops stay up until the menu is fully shown, so they cover the fade.
            on(E::AfterShow, [this, &window] {
                HideBackdrop(Sceneries::Type::Loading);
                HideBackdrop(Sceneries::Type::Evolution);
                if (PersistedKeys::Update_Code.Get() != ThisUpdateCode) PersistedKeys::Update_Code.Set(ThisUpdateCode);
                // The menu tutorial waits until the first tutorial has been closed. The menu's own
                // popups are checked when it does not start, so the two do not compete for the
                // player.
                if (!HasShownTutorialMenu() && HasShownTutorial())
                    Show(WindowType::Tutorial_4_1);
                else if (auto* menu = dynamic_cast<IMenuPopupCheck*>(&window))
                    menu->CheckPopups();
            });
            // Ends the polling that BeforeShow started.
            on(E::BeforeHide, [] { SetPolling(false); });
            break;
        case WindowType::PreGameplay:
            on(E::BeforeShow, [this] {
                SetProjection(true);
                if (hooks().setCameraFollow) hooks().setCameraFollow(true);
            });
            // Time and sound stop once the screen is fully shown; the Gameplay screen starts both
            // again.
            on(E::AfterShow, [] {
                TimeUtility::Stop();
                SetAudioPause(true);
                HideBackdrop(Sceneries::Type::Loading);
            });
            break;
        case WindowType::Gameplay:
            on(E::BeforeShow, [this] {
                SetProjection(true);
                if (hooks().setCameraFollow) hooks().setCameraFollow(true);
                TimeUtility::Play();
            });
            on(E::AfterShow, [] {
                // Sound resumes before the tutorial opens, because Tutorial_1 pauses it again in
                // its own BeforeShow.
                SetAudioPause(false);
                HideBackdrop(Sceneries::Type::Loading);
                if (!HasShownTutorial()) Show(WindowType::Tutorial_1);
            });
            break;
        case WindowType::GameOver:
            // The Evolution backdrop is not taken down when this window closes; the main menu or
            // the next level loading hides it.
            on(E::BeforeShow, [this] {
                CleanUpAfterGameplay();
                ShowBackdrop(Sceneries::Type::Evolution);
            });
            // Undoes the time stop made by the cleanup.
            on(E::BeforeHide, playTime);
            break;
        case WindowType::GameOverWin:
            // The match is frozen and silenced here but not cleaned up; a result window or the
            // main menu opened later does that.
            on(E::BeforeShow, [this] {
                TimeUtility::Stop();
                StopAllMusic(false);
            });
            break;
        case WindowType::EndBattleRoyale:
            on(E::BeforeShow, [this] {
                CleanUpAfterGameplay();
                SetBackground(true);
                SetPolling(true);
            });
            on(E::BeforeHide, [] { SetPolling(false); });
            break;
        case WindowType::EndTimeMode:
            on(E::BeforeShow, [this] {
                CleanUpAfterGameplay();
                SetBackground(true);
                // Stops time even when the cleanup has returned early.
                TimeUtility::Stop();
            });
            break;
        case WindowType::EndEvolution:
            on(E::BeforeShow, [this] {
                CleanUpAfterGameplay();
                ShowBackdrop(Sceneries::Type::Evolution);
            });
            break;
        case WindowType::MainLevelLoading:
            on(E::BeforeShow, [this] {
                if (hooks().hideMenuPigs) hooks().hideMenuPigs();
                if (AudioComponent* music = mainMenuMusic.Get()) music->Stop();
                SetBackground(false);
                ShowBackdrop(Sceneries::Type::Loading);
                HideBackdrop(Sceneries::Type::Evolution);
                // Marks a match as begun, so the cleanup is due again. If GameOver opens next, it
                // cleans up and sets the flag back, and a MainMenu after it skips that work.
                cleanedUpAfterGameplay = false;
            });
            break;
        case WindowType::InitialFakeLoading:
            on(E::BeforeHide, [this] { SetBackground(true); });
            on(E::AfterHide, [this] {
                if (m_initialLoadingShownBefore && hooks().showAdsAfterFakeLoading) hooks().showAdsAfterFakeLoading();
            });
            break;
        case WindowType::Pause:
            on(E::BeforeShow, stopTime);
            // Time resumes after the fade-out has finished, not when the player closes the window.
            on(E::AfterHide, playTime);
            break;
        case WindowType::Resurrection:
        case WindowType::Victory:
            on(E::BeforeShow, [this] { StopAllMusic(false); });
            break;
        case WindowType::Tutorial_1:
        case WindowType::Tutorial_2:
            // Tutorial_1 alone stops time and sound on opening; closing either page restarts both
            // and sets the same flag.
            if (type == WindowType::Tutorial_1)
                on(E::BeforeShow, [] {
                    TimeUtility::Stop();
                    SetAudioPause(true);
                });
            on(E::AfterHide, [this] {
                TimeUtility::Play();
                SetAudioPause(false);
                WriteFlag(Flag::Tutorial, true);
            });
            break;
        case WindowType::Tutorial_3_1: tutorialPage(Flag::Death, WindowType::Tutorial_3_2); break;
        // The death chain ends by opening the resurrection window, so the player meets the
        // explanation first and the offer after it.
        case WindowType::Tutorial_3_2: tutorialPage(Flag::Death, WindowType::Resurrection); break;
        case WindowType::Tutorial_4_1: tutorialPage(Flag::Menu, WindowType::Tutorial_4_2); break;
        case WindowType::Tutorial_4_2: tutorialPage(Flag::Menu, WindowType::Tutorial_4_3); break;
        case WindowType::Tutorial_4_3: tutorialPage(Flag::Menu, std::nullopt); break;
        case WindowType::Exit:
            // Over the pre-gameplay screen the countdown waits; elsewhere game time does.
            on(E::BeforeShow, [this] {
                // Opening a popup does not change nowShownScreen, so with Exit as a popup this
                // still sees the screen underneath.
                if (TestNowShown(WindowType::PreGameplay)) {
                    if (auto* countdown = dynamic_cast<IPausableCountdown*>(nowShownScreen.Get())) countdown->HandlePause(true);
                } else {
                    TimeUtility::Stop();
                }
            });
            on(E::AfterHide, [this] {
                // The choice made on opening is not remembered but tested again, so the same
                // screen has to be underneath for the pause and the resume to match.
                if (TestNowShown(WindowType::PreGameplay)) {
                    if (auto* countdown = dynamic_cast<IPausableCountdown*>(nowShownScreen.Get())) countdown->HandlePause(false);
                } else {
                    TimeUtility::Play();
                }
            });
            break;
        default:
            break;
    }
    // The stings of a match's end: a win on the victory view, a loss on a result no victory led to.
    if (type == WindowType::GameOverWin) on(E::BeforeShow, [] { GameSounds::Play("win"); });
    // Subscribed after the switch, so the sound starts once the cleanup has stopped the music. A
    // GameOverWin screen records itself as previous while it hides, before the result's
    // BeforeShow, so a win followed by GameOver plays no loss sound.
    if (type == WindowType::GameOver || type == WindowType::EndBattleRoyale || type == WindowType::EndTimeMode)
        on(E::BeforeShow, [] {
            if (!TestPreviouslyShownScreen(WindowType::GameOverWin)) GameSounds::Play("lose");
        });
}

// ---- showing and hiding --------------------------------------------------------------------

void UIController::ShowWindow(WindowType type) {
    // Load rejects a type listed twice, also across the two lists, so the first match ends the
    // search. An entry whose window is gone ends it too, without the error below.
    for (const ScreenSetup& setup : screenSetups)
        if (setup.type == type) {
            if (UICanvasGroup* screen = setup.screen.Get()) ShowScreen(*screen);
            return;
        }
    for (const PopupSetup& setup : popupSetups)
        if (setup.type == type) {
            if (UICanvasGroup* popup = setup.popup.Get()) ShowPopup(*popup);
            return;
        }
    engine::Log::Error("Не настроено окно: \"{}\"", WindowTypeName(type));
}

void UIController::ShowScreen(UICanvasGroup& screen) {
    // Set before Hide, because with a hide time of 0 AfterHide runs inside that call and reads it.
    // If C is requested while A is still fading out towards B, the second Hide of A cancels the
    // first without its AfterHide, and C alone follows.
    NextScreen = screen;
    // With no current screen there is no AfterHide to wait for, so the new one is shown directly
    // and without a fade.
    if (UICanvasGroup* now = nowShownScreen.Get())
        now->Hide(screenHideTime);
    else
        screen.Show(0.0f);
}

void UIController::ShowPopup(UICanvasGroup& popup) {
    // The newest popup draws over every other window.
    popup.transform().SetAsLastSibling();
    // Windows that are not a UIPopup have no animation to run and fade over the default 0.167
    // seconds.
    if (auto* animated = dynamic_cast<UIPopup*>(&popup))
        animated->ShowByAnimation();
    else
        popup.Show(UIPopupAnimation::ANIMATION_TIME_DEFAULT);
}

void UIController::HideTopPopup() {
    if (popupsStack.empty() || !popupsStack.back()) {
        // A top entry whose popup has been destroyed is dropped, so the next call reaches the one
        // below it.
        if (!popupsStack.empty()) popupsStack.pop_back();
        engine::Log::Error("Попытка закрыть попап при пустом стеке");
        return;
    }
    HidePopup(*popupsStack.back().Get());
}

// Does not touch popupsStack itself: the entry is removed by the popup's BeforeHide subscription.
void UIController::HidePopup(UICanvasGroup& popup) {
    if (auto* animated = dynamic_cast<UIPopup*>(&popup))
        animated->HideByAnimation();
    else
        popup.Hide(UIPopupAnimation::ANIMATION_TIME_DEFAULT);
}

void UIController::GoToPreviousScreen() {
    UICanvasGroup* previous = previouslyShownScreen.Get();
    if (!previous) {
        engine::Log::Error("Попытка вернуться на предыдущее окно, которого нет");
        return;
    }
    // The current screen becomes the previous one as it hides, so a second call after the change
    // leads back to it.
    ShowScreen(*previous);
}

void UIController::CleanUpAfterGameplay() {
    // Several windows can follow a match, and the first to open does the work; the others return
    // here until MainLevelLoading clears the flag.
    if (cleanedUpAfterGameplay) return;
    SetProjection(false);
    if (hooks().shutDownMatch) hooks().shutDownMatch();
    TimeUtility::Stop();
    StopAllMusic(false);
    cleanedUpAfterGameplay = true;
}

// ---- loading -------------------------------------------------------------------------------

namespace {

WindowType ReadType(const engine::ConfigReader& r, const nlohmann::json& value, const std::string& where) {
    // A number is taken as it stands, while a name has to parse.
    if (value.is_number_integer()) return static_cast<WindowType>(value.get<std::int32_t>());
    if (value.is_string()) {
        if (auto type = ParseWindowType(value.get<std::string>())) return *type;
        r.Fail(where, "unknown window type '" + value.get<std::string>() + "'");
    }
    // Fail must not return, because the function has no value to give after it.
    r.Fail(where, "expected a window type name or number");
}

}  // namespace

void UIController::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    r.Field("screenShowTime", screenShowTime);
    r.Field("screenHideTime", screenHideTime);
    ctx.Reference(r, "mainBackground", mainBackground);
    ctx.Reference(r, "mainMenuMusic", mainMenuMusic);
    ctx.Reference(r, "mainCamera", mainCamera);

    // Shared by both lists, so one type cannot be both a screen and a popup.
    std::vector<WindowType> seen;
    const auto readList = [&](const char* field, const char* windowField, bool screens) {
        // Either list may be left out, and its windows are then simply not registered.
        if (!r.Has(field)) return;
        const nlohmann::json& list = r.node().at(field);
        if (!list.is_array()) r.Fail(r.FieldPath(field), "expected an array");
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Locates the entry in error messages; the third screen ends in screenSetups[2].
            const std::string where = r.FieldPath(field) + "[" + std::to_string(i) + "]";
            const nlohmann::json& entry = list[i];
            if (!entry.is_object() || !entry.contains("type") || !entry.contains(windowField) ||
                !entry.at(windowField).is_string())
                r.Fail(where, std::string("expected {\"type\", \"") + windowField + "\"}");
            const WindowType type = ReadType(r, entry.at("type"), where + ".type");
            for (WindowType other : seen)
                if (other == type) r.Fail(where + ".type", "window type " + WindowTypeName(type) + " is registered twice");
            seen.push_back(type);
            const std::string path = entry.at(windowField).get<std::string>();
            const std::string at = where + "." + windowField;
            // Taken before the push, so it is the place of the new entry: 0 for the first, 1 for
            // the second. The deferred step keeps an index and not a reference, because a later
            // push_back can move the elements.
            const std::size_t index = screens ? screenSetups.size() : popupSetups.size();
            if (screens)
                screenSetups.push_back({type, {}});
            else
                popupSetups.push_back({type, {}});
            // The window stays empty until this step runs. The path, position and file name are
            // copied because the loop's own strings are gone by then, while ctx is held by
            // reference and must still be alive.
            ctx.Defer([this, &ctx, path, at, index, screens, file = r.file()] {
                auto* object = dynamic_cast<engine::GameObject*>(ctx.Resolve(path, at, typeid(engine::GameObject)));
                UICanvasGroup* window = object ? object->GetComponent<UICanvasGroup>() : nullptr;
                if (!window)
                    throw engine::AssetError(file, at, "the object '" + path + "' has no window component");
                if (screens)
                    screenSetups[index].screen = window;
                else
                    popupSetups[index].popup = window;
            });
        }
    };
    readList("screenSetups", "screen", true);
    readList("popupSetups", "popup", false);
}
