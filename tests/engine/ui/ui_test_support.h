#pragma once
// A scene with one 1080x1920 canvas on a 1080x1920 screen (one canvas unit per pixel), and
// helpers to add elements and drive the pointer through whole frames.
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

namespace engine::ui::testing {

class UiSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Screen::SetSize(1080, 1920);
        scene.MakeActive();
        canvasObject = &scene.CreateGameObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(540, 960);
    }

    /// A child element with anchors (min, max), anchored position and size delta; pivot 0.5.
    GameObject& Element(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                        Vector2 size) {
        GameObject& go = scene.CreateGameObject(name, &(parent ? parent : canvasObject)->transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return go;
    }
    /// A centred element of `size` at `position` from the parent's centre.
    GameObject& Box(const char* name, GameObject* parent, Vector2 position, Vector2 size) {
        return Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }

    void Frame() {
        scene.Tick(1.0 / 60.0);
        Input::BeginFrame();
    }
    void MoveTo(Vector2 p) {
        Input::SetMousePosition(p);
        Frame();
    }
    void Down(Vector2 p) {
        Input::SetMousePosition(p);
        Input::SetMouseButton(0, true);
        Frame();
    }
    void Up(Vector2 p) {
        Input::SetMousePosition(p);
        Input::SetMouseButton(0, false);
        Frame();
    }
    void Click(Vector2 p) {
        Down(p);
        Up(p);
    }
    UiSystem& ui() { return scene.Service<UiSystem>(); }

    Scene scene;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::ui::testing
