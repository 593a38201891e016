#include "runner/match_runner.h"

#include "config/config_food.h"
#include "config/config_player.h"
#include "config/static_data.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "match/food_object.h"
#include "match/food_type.h"
#include "match/player_food.h"
#include "match/player_systems.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "movement/player_camera.h"
#include "runner/match_hud.h"
#include "runner/match_session_adapter.h"
#include "runner/match_touch_area.h"
#include "ui/framework/ui_controller.h"
#include "world/ground_dump.h"
#include "world/world_twister.h"

#include <algorithm>
#include <chrono>
#include <climits>

namespace {

const char* FoodTypeName(FoodType type) {
    switch (type) {
        case FoodType::Item: return "Item";
        case FoodType::Environment: return "Environment";
        case FoodType::Character: return "Character";
        case FoodType::Player: return "Player";
        case FoodType::AIPlayer: return "AIPlayer";
        case FoodType::Booster: return "Booster";
    }
    return "Unknown";
}

}  // namespace

std::optional<GameMode> ParseGameMode(const std::string& name) {
    if (name == "classic") return GameMode::Classic;
    if (name == "battleroyale") return GameMode::BattleRoyale;
    if (name == "time") return GameMode::TimeMode;
    return std::nullopt;
}

std::string GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Classic: return "classic";
        case GameMode::BattleRoyale: return "battleroyale";
        case GameMode::TimeMode: return "time";
    }
    return "classic";
}

MatchRunner::MatchRunner(engine::Runtime& runtime, MatchRunOptions options) : m_runtime(runtime), m_options(options) {
    ResetReport();
}

void MatchRunner::ResetReport() {
    m_report = MatchReport{};
    m_report.mode = GameModeName(m_options.mode);
    m_report.seed = m_options.seed;
    m_report.level = m_options.level;
    m_frameMs.clear();
}

MatchRunner::~MatchRunner() { m_autopilot.Release(); }

void MatchRunner::Start() {
    m_subscriptions.Clear();
    ResetReport();
    LoadMatchThroughSteps(m_options.mode, m_options.level);
    if (!m_runtime.scene().FindObjectOfType<MatchTouchArea>())
        m_runtime.scene().CreateGameObject("MatchTouchArea").AddComponent<MatchTouchArea>();
    StartLoadedMatch();
    m_startTime = engine::Time::time();

    // How the match ends: the windows its ending asks for.
    m_subscriptions += UIController::OnShow().Subscribe([this](WindowType window) {
        if (Decided()) return;
        switch (window) {
            case WindowType::Victory:
            case WindowType::GameOverWin:
            case WindowType::EndEvolution: m_report.outcome = "won"; break;
            case WindowType::Resurrection:
            case WindowType::GameOver: m_report.outcome = "eaten"; break;
            case WindowType::EndBattleRoyale:
                m_report.outcome = PlayerSystems::Food() && !PlayerSystems::Food()->IsBeingConsumed ? "won" : "eaten";
                break;
            default: break;
        }
    });
    if (PlayerFood* pig = PlayerSystems::Food()) {
        m_subscriptions += pig->OnBite.Subscribe([this](const BaseFood& food) {
            ++m_report.bites[FoodTypeName(food.foodType)];
            if (food.IsBotFood()) ++m_report.botsEaten;
        });
        m_report.player.startMass = m_report.player.maxMass = pig->mass;
    }
    m_report.biome = std::string(BiomName(LoadedMatchBiom()));
    m_report.food.target = StaticData::Food() ? StaticData::Food()->totalFoodAmount : 0;
    m_report.food.placedInitially = static_cast<int>(m_runtime.scene().FindObjectsOfType<FoodObject>().size());
    m_report.food.liveMin = m_report.food.liveMax = m_report.food.placedInitially;
    m_report.food.placedVisible = LoadedMatchPlacedVisible();
    for (FoodConsumer* eater : m_runtime.scene().FindObjectsOfType<FoodConsumer>())
        if (eater->IsBotFood()) ++m_report.bots.count;
}

void MatchRunner::Sample() {
    engine::Scene& scene = m_runtime.scene();
    if (PlayerFood* pig = PlayerSystems::Food()) {
        m_report.player.endMass = pig->mass;
        m_report.player.maxMass = std::max(m_report.player.maxMass, pig->mass);
        if (pig->IsAlreadyWon && !Decided()) m_report.outcome = "won";
    }
    if (!Decided()) {
        const MatchEnd end = LoadedMatchEnd();
        if (end == MatchEnd::Won) m_report.outcome = "won";
        if (end == MatchEnd::Eaten) m_report.outcome = "eaten";
    }
    const int live = static_cast<int>(scene.FindObjectsOfType<FoodObject>().size());
    m_report.food.liveMin = std::min(m_report.food.liveMin, live);
    m_report.food.liveMax = std::max(m_report.food.liveMax, live);
    int alive = 0;
    for (FoodConsumer* eater : scene.FindObjectsOfType<FoodConsumer>()) {
        if (!eater->IsBotFood() || eater->IsBeingConsumed) continue;
        ++alive;
        m_report.bots.maxMass = std::max(m_report.bots.maxMass, eater->mass);
    }
    m_report.bots.alive = alive;
    if (WorldTwister* twister = WorldTwister::Instance()) m_report.wrapShifts = twister->shiftCount();
}

void MatchRunner::Steer() {
    PlayerFood* pig = PlayerSystems::Food();
    if (!pig || !m_options.autopilot) return;
    float view = 30.0f;
    // What the player would see: half the orthographic view's larger side.
    if (PlayerCamera* playerCamera = PlayerCamera::Instance())
        if (const engine::Camera* camera = playerCamera->camera.Get(); camera && camera->orthographic)
            view = std::max(view, camera->orthographicSize * std::max(1.0f, camera->aspect()));
    const float joystick = StaticData::Player() ? StaticData::Player()->joystickSize : 100.0f;
    m_autopilot.Drive(m_autopilot.Decide(*pig, view), joystick);
}

MatchReport MatchRunner::Run() {
    using Clock = std::chrono::steady_clock;
    const engine::Subscription steering = m_runtime.onInput.Subscribe([this] { Steer(); });
    while (!Decided() && engine::Time::time() - m_startTime < m_options.seconds) {
        const auto begin = Clock::now();
        const bool running = m_runtime.Step();
        m_frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        Sample();
        if (!running) break;
    }
    m_autopilot.Release();
    m_report.seconds = engine::Time::time() - m_startTime;
    m_report.frameMs = {Percentile(m_frameMs, 0.5), Percentile(m_frameMs, 0.99),
                        m_frameMs.empty() ? 0.0 : *std::max_element(m_frameMs.begin(), m_frameMs.end())};
    return m_report;
}

int MatchRunner::PlayInWindow() {
    constexpr float kPauseAfterEnd = 3.0f;
    MatchHud& hud = MatchHud::Create(m_runtime.scene());
    m_runtime.scene().KeepAcrossLoads(hud.gameObject());
    const engine::Subscription steering = m_runtime.onInput.Subscribe([this] {
        if (m_options.autopilot) Steer();
    });
    float sinceEnd = 0.0f;
    while (m_runtime.Step()) {
        Sample();
        if (!Decided()) continue;
        if (sinceEnd == 0.0f) hud.SetBanner(m_report.outcome == "won" ? "You win!" : "Eaten!");
        sinceEnd += engine::Time::unscaledDeltaTime();
        if (sinceEnd < kPauseAfterEnd) continue;
        sinceEnd = 0.0f;
        if (m_report.outcome == "won" && m_options.mode == GameMode::Classic) ++m_options.level;
        m_autopilot.Release();
        ShutDownLoadedMatch();
        Start();
        hud.SetBanner("");
    }
    return 0;
}
