#pragma once
// The whole game scene driven as a player drives it: frames of the fixed step with the pointer
// fed through the UI driver, and presses on elements by their path. The screen tests build
// their own set-up (tutorial flags, ad network, clock) on top of it.
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "match/game_scene_fixture.h"
#include "runner/ui_driver.h"
#include "ui/framework/ui_controller.h"

#include <gtest/gtest.h>

#include <string>

struct ScreensGame : GameScene {
    /// Frames a press is given to play out before the test looks again.
    int tapFrames = 30;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Input::BeginFrame();
            driver.Feed();
            scene.Tick(kStep);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f)); }
    void Go(WindowType type) {
        UIController::Show(type);
        Frames(30);
    }
    void Tap(const std::string& path) {
        engine::GameObject* element = UiDriver::FindElement(scene, path);
        ASSERT_TRUE(element && element->activeInHierarchy()) << path;
        driver.Tap(*element);
        Frames(tapFrames);
    }
    bool Shown(const std::string& path) {
        engine::GameObject* element = UiDriver::FindElement(scene, path);
        return element && element->activeInHierarchy();
    }
    bool Pressable(const std::string& path) {
        engine::GameObject* element = UiDriver::FindElement(scene, path);
        return element && element->activeInHierarchy() && UiDriver::IsInteractable(*element);
    }
    std::string Text(const std::string& path) {
        engine::GameObject* element = UiDriver::FindElement(scene, path);
        auto* text = element ? element->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : "";
    }

    UiDriver driver;
};
