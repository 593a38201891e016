#pragma once
// A bare scene for window tests: a canvas with windows made in code, stepped a frame at a time
// with game time or without it.
#include "core/time_utility.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "match/test_game_state.h"
#include "ui/framework/escape_handler.h"
#include "ui/framework/framework_components.h"

#include <string>
#include <vector>

class UiTestScene {
public:
    static constexpr double kStep = 1.0 / 60.0;

    UiTestScene() {
        m_folder = ResetGameStateForTest("ui", 3);
        TimeUtility::Reset();
        engine::Audio::SetPause(false);
        EscapeHandler::ResetStack();
        RegisterFrameworkComponents();
        scene.MakeActive();
        canvas = &scene.CreateGameObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
    }
    ~UiTestScene() {
        EscapeHandler::ResetStack();
        TimeUtility::Reset();
        engine::Audio::SetPause(false);
        ClearGameStateForTest(m_folder);
    }

    template <class T>
    T& Window(const std::string& name) {
        engine::GameObject& object = scene.CreateGameObject(name, &canvas->transform());
        return object.AddComponent<T>();
    }
    void Tick(int frames = 1) { TickForTest(scene, frames, kStep); }
    void TickSeconds(double seconds) { Tick(static_cast<int>(seconds / kStep + 0.5)); }
    /// The back key pressed in one frame and released in the next.
    void PressBack() {
        engine::Input::BeginFrame();
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        scene.Tick(kStep);
        engine::Input::BeginFrame();
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        scene.Tick(kStep);
    }

    engine::Scene scene;
    engine::GameObject* canvas = nullptr;

private:
    std::filesystem::path m_folder;
};
