/*
 * Plays the game from outside through one pointer. The input callback set up in the constructor
 * gives each frame's pointer to one user: a pending release first, then a queued interface press,
 * then the autopilot. Step() runs the frame and afterwards notes which first-start scene shows and
 * how far the pig moved. The existence of the UIController separates the two phases: before it the
 * consent and comic managers say what is on top, after it the popup stack and the current screen
 * do.
 */
#include "runner/game_driver.h"

#include "config/config_player.h"
#include "config/static_data.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/player_food.h"
#include "match/player_systems.h"
#include "movement/player_camera.h"
#include "services/policy_manager.h"
#include "ui/comic/comics_manager.h"
#include "ui/framework/ui_canvas_group.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/fake_loading_ui.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {
// Build order of the scenes: the policy consent, the first-start comic, the game.
constexpr int kFirstSceneIndex = 0;

// Real seconds within which the game scene follows the first start's scenes.
constexpr double kFirstStartLimit = 60.0;

// An element a player can see in full and press now.
engine::GameObject* Pressable(engine::Scene& scene, const std::string& path) {
    engine::GameObject* element = UiDriver::FindElement(scene, path);
    // Full opacity is required, so an element whose group is still fading in is not offered yet.
    const bool pressable = element && element->activeInHierarchy() && UiDriver::IsInteractable(*element) &&
                           engine::ui::CanvasGroup::StateAt(*element).alpha >= 1.0f;
    return pressable ? element : nullptr;
}

// Walks the tree depth first, a parent before its children. An inactive object ends the walk for
// its whole subtree, while a transparent one, or one with neither text nor button, is only left
// out itself and its children are still visited.
void DumpNode(engine::Transform& node, nlohmann::ordered_json& out) {
    engine::GameObject& object = node.gameObject();
    if (!object.activeSelf()) return;
    const auto* rect = object.GetComponent<engine::ui::RectTransform>();
    const auto* text = object.GetComponent<engine::ui::Text>();
    const bool button = object.GetComponent<engine::ui::Button>() != nullptr;
    if (rect && (text || button) && engine::ui::CanvasGroup::StateAt(object).alpha > 0.0f) {
        const engine::Rect r = rect->screenRect();
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        std::string label = text ? UiDriver::PlainText(text->text()) : std::string();
        // A button without text of its own is labelled with the first non-empty text found below
        // it.
        if (label.empty() && button)
            for (const auto* child : object.GetComponentsInChildren<engine::ui::Text>())
                if (!(label = UiDriver::PlainText(child->text())).empty()) break;
        // Screen rects count y upward from the bottom, the dump counts downward from the top. On a
        // 1000 pixel high screen a rect with y 700 and height 200 gets 1 - 900/1000 = 0.1 as its
        // top.
        out.push_back({{"path", UiDriver::PathOf(object)},
                       {"rect", {r.x / w, 1.0f - (r.y + r.height) / h, r.width / w, r.height / h}},
                       {"text", label},
                       {"interactable", button && UiDriver::IsInteractable(object)}});
    }
    for (int c = 0; c < node.childCount(); ++c) DumpNode(*node.GetChild(c), out);
}
}  // namespace

// The callbacks capture this, so the driver has to stay where it was made. The subscriptions are
// the last members declared and so are destroyed before the members their callbacks use.
GameDriver::GameDriver(engine::Runtime& runtime) : m_runtime(runtime) {
    m_input = runtime.onInput.Subscribe([this] {
        // A finger lifts in a frame of its own, so the interface sees the release before the
        // next press.
        if (m_releasePending) {
            m_releasePending = false;
            m_pilot.Release();
            return;
        }
        // The interface goes first. The autopilot shares its pointer and steers only when no press
        // is under way.
        m_ui.Feed();
        if (m_autopilot && !m_ui.Busy()) Steer();
    });
    m_shown = UIController::OnWindowShown().Subscribe([this](WindowType type) { m_windows.push_back(WindowTypeName(type)); });
    // Looked up anew at each scene load, so TopName() need not search the scene every frame.
    m_sceneLoaded = engine::SceneManager::sceneLoaded().Subscribe([this](int) {
        m_policy = m_runtime.scene().FindObjectOfType<PolicyManager>();
        m_comic = m_runtime.scene().FindObjectOfType<ComicsManager>();
    });
}

// Lifts the pointer, so a press the autopilot holds does not outlast the driver.
GameDriver::~GameDriver() { m_pilot.Release(); }

void GameDriver::Boot() {
    if (m_runtime.scene().RootObjects().empty())
        engine::SceneManager::LoadSceneImmediate(kFirstSceneIndex);
    // Notes the scene at once, before the first frame is stepped.
    NoteFirstStartScene();
}

void GameDriver::LoadGame() {
    Boot();
    // One limit for the whole way, not for each scene. It is real time, so slow loading counts
    // too.
    const double until = engine::Time::realtimeSinceStartupAsDouble() + kFirstStartLimit;
    // The UIController marks the arrival in the game scene. If it already exists, no frame is
    // stepped here.
    while (!UIController::Instance()) {
        if (!m_ui.Busy())
            if (engine::GameObject* control = FirstStartControl()) m_ui.Tap(*control);
        // An application that quits on the way ends in the same error as a timeout.
        if (!Step() || engine::Time::realtimeSinceStartupAsDouble() > until)
            throw std::runtime_error("the game scene never came after the first start (on top: " + TopName() + ")");
    }
}

// The notes are taken after the frame, also after the last one, so they see its outcome.
bool GameDriver::Step() {
    const bool running = m_runtime.Step();
    NoteFirstStartScene();
    TrackPlayer();
    return running;
}

std::string GameDriver::TopName() const {
    if (UIController::Instance()) {
        const auto top = Top();
        return top ? WindowTypeName(*top) : "none";
    }
    if (const PolicyManager* policy = m_policy.Get(); policy && policy->IsAsking()) return "PolicyConsent";
    if (const ComicsManager* comic = m_comic.Get(); comic && comic->IsPlaying()) return "Comic";
    return "none";
}

engine::GameObject* GameDriver::FirstStartControl() {
    const std::string top = TopName();
    engine::Scene& scene = m_runtime.scene();
    if (top == "PolicyConsent") {
        for (const char* path : {"PolicyConsent/WindowPortrait/Panel/ButtonOk", "PolicyConsent/WindowLandscape/Panel/ButtonOk"})
            if (engine::GameObject* ok = Pressable(scene, path)) return ok;
    } else if (top == "Comic") {
        // Once the loading screen has gone, the two presses of the skip: the select button, then
        // the close button it brings.
        if (const FakeLoadingUI* loading = m_comic->screenLoading.Get(); loading && loading->isLoadingProgress) return nullptr;
        // The close button is pressed second but looked for first: as soon as it can be pressed it
        // wins, even if the skip button still shows.
        for (const char* path : {"Comic/ButtonClose", "Comic/ButtonSkip"})
            if (engine::GameObject* skip = Pressable(scene, path)) return skip;
    }
    return nullptr;
}

void GameDriver::NoteFirstStartScene() {
    if (UIController::Instance()) return;
    const std::string top = TopName();
    // Called after every frame, so a scene is noted only when it differs from the last one noted.
    // A spell of "none" does not reset that: Comic, none, Comic gives one entry.
    if (top == "none" || top == m_firstStartShown) return;
    m_firstStartShown = top;
    m_windows.push_back(top);
}

void GameDriver::TrackPlayer() {
    PlayerFood* pig = PlayerSystems::Food();
    if (!pig || Top() != WindowType::Gameplay) {
        // Forgetting the position keeps a move made while another window was on top out of the
        // distance.
        m_playerLast.reset();
        return;
    }
    const engine::Transform* body = pig->scalingObject.Get();
    const engine::Vector3 position = (body ? *body : pig->transform()).position();
    if (m_playerLast) {
        const float step = glm::length(position - *m_playerLast);
        // A step of 0.1 is added; a jump from 30 to -30 is 60 long and is not. Either way the new
        // position becomes the base for the next frame.
        if (step < kWrapJump) m_playerTravel += step;
    }
    m_playerLast = position;
}

void GameDriver::SetAutopilot(bool on) {
    // The release waits for the next input callback. If the autopilot is switched on again before
    // that, the release still comes first and steering resumes a frame later.
    if (m_autopilot && !on) m_releasePending = true;
    m_autopilot = on;
}

void GameDriver::Steer() {
    const auto begin = std::chrono::steady_clock::now();
    PlayerFood* pig = PlayerSystems::Food();
    const bool playing = pig && Top() == WindowType::Gameplay && !StaticData::isLevelCompleted;
    if (!playing) {
        // Without this the pointer would stay down on whatever window has come up over the game.
        m_pilot.Release();
        m_autopilotMs = 0.0;
        return;
    }
    // The least distance to look. An orthographic size of 20 at aspect 2 widens it to 40; at
    // aspect 0.5 the size gives only 20 and 30 stands.
    float view = 30.0f;
    // What the player would see: half the orthographic view's larger side.
    if (PlayerCamera* playerCamera = PlayerCamera::Instance())
        if (const engine::Camera* camera = playerCamera->camera.Get(); camera && camera->orthographic)
            view = std::max(view, camera->orthographicSize * std::max(1.0f, camera->aspect()));
    const float joystick = StaticData::Player() ? StaticData::Player()->joystickSize : 100.0f;
    m_pilot.Drive(m_pilot.Decide(*pig, view), joystick);
    m_autopilotMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

std::optional<WindowType> GameDriver::Top() {
    UIController* controller = UIController::Instance();
    if (!controller) return std::nullopt;
    // Only the last popup is looked at. If that reference is empty, the current screen is the
    // answer, not a popup further down.
    if (!controller->popupsStack.empty() && controller->popupsStack.back())
        return UIController::TypeOf(*controller->popupsStack.back());
    if (controller->nowShownScreen) return UIController::TypeOf(*controller->nowShownScreen);
    return std::nullopt;
}

// Empty references and windows without a known type are left out, so the result can be shorter
// than the popup stack.
std::vector<WindowType> GameDriver::Stack() {
    std::vector<WindowType> stack;
    UIController* controller = UIController::Instance();
    if (!controller) return stack;
    if (controller->nowShownScreen)
        if (auto type = UIController::TypeOf(*controller->nowShownScreen)) stack.push_back(*type);
    for (const auto& popup : controller->popupsStack)
        if (popup)
            if (auto type = UIController::TypeOf(*popup)) stack.push_back(*type);
    return stack;
}

// Less strict than Pressable(): opacity is not asked for, so an element that is still fading can
// count.
bool GameDriver::CanPress(const std::string& path) {
    engine::GameObject* element = UiDriver::FindElement(m_runtime.scene(), path);
    return element && element->activeInHierarchy() && UiDriver::IsInteractable(*element);
}

std::string GameDriver::DumpUi() {
    nlohmann::ordered_json dump;
    dump["stack"] = nlohmann::ordered_json::array();
    for (WindowType type : Stack()) dump["stack"].push_back(WindowTypeName(type));
    nlohmann::ordered_json elements = nlohmann::ordered_json::array();
    if (!UIController::Instance()) {
        // Before the game scene the stack has exactly one entry, which may be "none".
        dump["stack"].push_back(TopName());
        for (const char* root : {"PolicyConsent", "Comic"})
            if (engine::GameObject* object = m_runtime.scene().FindRoot(root)) DumpNode(object->transform(), elements);
    }
    if (UIController* controller = UIController::Instance()) {
        // Collected from the references and not from Stack(), so a window without a known type
        // still has its elements listed. The order is bottom first, as in the stack.
        std::vector<Common::UI::UICanvasGroup*> windows;
        if (controller->nowShownScreen) windows.push_back(controller->nowShownScreen.Get());
        for (const auto& popup : controller->popupsStack)
            if (popup) windows.push_back(popup.Get());
        for (Common::UI::UICanvasGroup* window : windows) DumpNode(window->transform(), elements);
        // The overlays above every window: the rewarded-video question and the advert itself.
        for (const char* overlay : {"AdsDialog", "HouseAdvert"})
            if (engine::GameObject* object = UiDriver::FindElement(m_runtime.scene(), overlay)) DumpNode(object->transform(), elements);
    }
    dump["elements"] = elements;
    return dump.dump(2);
}
