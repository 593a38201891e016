/*
 * Finds interface elements by path or label and turns taps and drags into a queue of pointer
 * states. The lookups walk the scene tree and change nothing; the gestures only add to the queue,
 * and each call of Feed hands one state to the input. Each gesture ends with the button up, so
 * gestures queued in a row stay separate presses. With an empty queue Feed leaves the pointer as
 * it was.
 */
#include "runner/ui_driver.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_canvas_group.h"
#include "ui/framework/ui_controller.h"

#include <algorithm>
#include <cmath>

namespace {

// Empty segments are kept: "A//B" gives "A", "" and "B", and an empty path gives one empty part,
// which FindElement turns down.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// Walks down one name per level, starting at index 1 because the caller has already matched
// parts[0]. Among children of the same name an active one wins; with none active, the last
// inactive one is taken. The walk never goes back to try another namesake, and a missing name ends
// it with null.
engine::Transform* Below(engine::Transform& from, const std::vector<std::string>& parts) {
    engine::Transform* at = &from;
    for (std::size_t i = 1; i < parts.size() && at; ++i) {
        engine::Transform* next = nullptr;
        for (int c = 0; c < at->childCount(); ++c)
            if (at->GetChild(c)->gameObject().name == parts[i]) {
                next = at->GetChild(c);
                if (next->gameObject().activeInHierarchy()) break;
            }
        at = next;
    }
    return at;
}

// The windows now shown, topmost first: the popups from the top of the stack, then the screen;
// before the game scene, the first start's consent or comic.
std::vector<engine::GameObject*> ShownWindows(engine::Scene& scene) {
    std::vector<engine::GameObject*> windows;
    UIController* controller = UIController::Instance();
    if (!controller) {
        for (const char* root : {"PolicyConsent", "Comic"})
            if (engine::GameObject* object = scene.FindRoot(root); object && object->activeInHierarchy())
                windows.push_back(object);
        return windows;
    }
    for (auto it = controller->popupsStack.rbegin(); it != controller->popupsStack.rend(); ++it)
        if (*it) windows.push_back(&(*it)->gameObject());
    if (controller->nowShownScreen) windows.push_back(&controller->nowShownScreen->gameObject());
    return windows;
}

// Parents come before their children, so the matches are in tree order. Inactive nodes are
// included, which lets FindElement fall back to a hidden element.
void CollectNamed(engine::Transform& node, const std::string& name, std::vector<engine::GameObject*>& out) {
    if (node.gameObject().name == name) out.push_back(&node.gameObject());
    for (int c = 0; c < node.childCount(); ++c) CollectNamed(*node.GetChild(c), name, out);
}

// An inactive node ends the walk there, since nothing below it can be shown. Objects above the
// starting node are not looked at, so FindByText also tests activeInHierarchy.
void CollectButtons(engine::Transform& node, std::vector<engine::GameObject*>& out) {
    if (!node.gameObject().activeSelf()) return;
    if (node.gameObject().GetComponent<engine::ui::Button>()) out.push_back(&node.gameObject());
    for (int c = 0; c < node.childCount(); ++c) CollectButtons(*node.GetChild(c), out);
}

}  // namespace

// A Text on the element itself decides, even if it is empty or hidden; the children are searched
// only without one.
std::string UiDriver::LabelOf(const engine::GameObject& element) {
    if (const auto* text = element.GetComponent<engine::ui::Text>()) return PlainText(text->text());
    for (const auto* text : element.GetComponentsInChildren<engine::ui::Text>())
        if (text->gameObject().activeInHierarchy()) return PlainText(text->text());
    return {};
}

// Drops everything from a '<' to the next '>' and trims both ends, so " <b>Play</b> " gives
// "Play". A '<' that is never closed swallows the rest of the text.
std::string UiDriver::PlainText(const std::string& markup) {
    std::string plain;
    bool inTag = false;
    for (char c : markup) {
        if (c == '<') inTag = true;
        if (!inTag) plain += c;
        // Tested after the append, so that the closing bracket is dropped along with its tag.
        if (c == '>') inTag = false;
    }
    const auto first = plain.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    return plain.substr(first, plain.find_last_not_of(" \t\n") - first + 1);
}

// The first segment may match several objects at any depth, and each is tried in turn as the start
// of the path. The first active hit is returned at once; otherwise the first inactive one is, so a
// caller that needs a visible element must check for that itself.
engine::GameObject* UiDriver::FindElement(engine::Scene& scene, const std::string& path) {
    const std::vector<std::string> parts = Split(path);
    if (parts.empty() || parts[0].empty()) return nullptr;
    engine::GameObject* fallback = nullptr;
    std::vector<engine::GameObject*> named;
    for (engine::GameObject* top : scene.RootObjects()) CollectNamed(top->transform(), parts[0], named);
    for (engine::GameObject* root : named) {
        engine::Transform* found = Below(root->transform(), parts);
        if (!found) continue;
        if (found->gameObject().activeInHierarchy()) return &found->gameObject();
        if (!fallback) fallback = &found->gameObject();
    }
    return fallback;
}

engine::GameObject* UiDriver::FindByText(engine::Scene& scene, const std::string& text) {
    // Cleaned the same way as the labels, so markup or outer blanks in the wanted text do not
    // prevent a match.
    const std::string wanted = PlainText(text);
    for (engine::GameObject* window : ShownWindows(scene)) {
        std::vector<engine::GameObject*> buttons;
        CollectButtons(window->transform(), buttons);
        for (engine::GameObject* button : buttons)
            if (button->activeInHierarchy() && IsInteractable(*button) && LabelOf(*button) == wanted) return button;
    }
    return nullptr;
}

std::string UiDriver::PathOf(const engine::GameObject& object) {
    std::vector<std::string> names;
    const engine::Transform* at = &object.transform();
    // Up to the window (an object with a window component), or the top of the tree.
    while (at) {
        names.push_back(at->gameObject().name);
        if (at->gameObject().GetComponent<Common::UI::UICanvasGroup>()) break;
        at = at->parent();
    }
    std::string path;
    // The names were gathered from the object upwards, so they are joined in reverse to put the
    // window first.
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

bool UiDriver::IsInteractable(const engine::GameObject& object) {
    const auto* button = object.GetComponent<engine::ui::Button>();
    return button && button->isActiveAndEnabled() && button->IsInteractable();
}

// An object without a RectTransform gets the middle of the screen.
engine::Vector2 UiDriver::CentreOf(const engine::GameObject& object) {
    if (const auto* rect = object.GetComponent<engine::ui::RectTransform>()) return rect->screenRect().center();
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
}

void UiDriver::Tap(const engine::GameObject& element) { TapAt(CentreOf(element)); }

void UiDriver::TapAt(engine::Vector2 pixels) {
    m_frames.push_back({pixels, true});
    m_frames.push_back({pixels, false});
}

void UiDriver::Drag(engine::Vector2 from, engine::Vector2 to, float seconds, float frameSeconds) {
    // At least one step, and a floor under the frame time to avoid dividing by zero. 1.5 s at 0.02
    // s a frame gives 75 steps: 76 pressed states, both ends included, then the release.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / std::max(frameSeconds, 1e-3f))));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        m_frames.push_back({from + (to - from) * t, true});
    }
    m_frames.push_back({to, false});
}

void UiDriver::Feed() {
    if (m_frames.empty()) return;
    // Copied, because pop_front destroys the queue's own element.
    const Frame frame = m_frames.front();
    m_frames.pop_front();
    engine::Input::SetMousePosition(frame.position);
    engine::Input::SetMouseButton(0, frame.down);
}
