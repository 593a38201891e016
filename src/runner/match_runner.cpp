/*
 * Drives a match by stepping the game frame by frame and pressing screen buttons, and turns what
 * each frame shows into a report. Start or StartNext gets a match loaded and ends in BeginMatch,
 * which subscribes to bites and shown windows; Run or PlayInWindow must come after one of them.
 * The window events steer the state: the gameplay window sets m_playing and the play clock, and a
 * result screen sets m_finished, which ends Run's loop. In between, Run alternates a press, a step
 * and a sample, with m_report and m_bots collecting the figures that its closing part averages.
 */
#include "runner/match_runner.h"

#include "bots/bot_control.h"
#include "bots/bot_food.h"
#include "bots/bot_stats.h"
#include "config/config_battle_royale.h"
#include "config/config_food.h"
#include "config/config_levels.h"
#include "config/static_data.h"
#include "core/persisted_keys.h"
#include "progression/lives.h"
#include "ui/screens/time_mode_result_ui.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "match/food_consumer.h"
#include "match/food_object.h"
#include "match/food_spawner.h"
#include "match/food_type.h"
#include "match/player_food.h"
#include "match/player_systems.h"
#include "movement/arrow_hints.h"
#include "movement/player_camera.h"
#include "ui/framework/ui_controller.h"
#include "world/ground_dump.h"
#include "world/world_twister.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {

// These strings become the keys of the report's bites map, so changing one changes the JSON that
// other tools read.
const char* FoodTypeName(FoodType type) {
    switch (type) {
        case FoodType::Item: return "Item";
        case FoodType::Environment: return "Environment";
        case FoodType::Character: return "Character";
        case FoodType::Player: return "Player";
        case FoodType::AIPlayer: return "AIPlayer";
        case FoodType::Booster: return "Booster";
    }
    // Reached for a value the switch does not list, so a bite of such a food is still counted,
    // under this key.
    return "Unknown";
}

// Decides two things: when Finish is called, and whether StartNext has a screen to play on from. A
// mode with a new ending screen must be listed here and given an outcome in Finish.
bool IsResultScreen(WindowType type) {
    return type == WindowType::GameOver || type == WindowType::EndEvolution || type == WindowType::EndBattleRoyale ||
           type == WindowType::EndTimeMode;
}

bool IsTutorialPage(WindowType type) {
    return type == WindowType::Tutorial_1 || type == WindowType::Tutorial_2 || type == WindowType::Tutorial_3_1 ||
           type == WindowType::Tutorial_3_2 || type == WindowType::Tutorial_4_1 || type == WindowType::Tutorial_4_2 ||
           type == WindowType::Tutorial_4_3;
}

// "Bots/Grazer" -> "grazer": the temperament a bot template names.
std::string TemperamentLabel(std::string name) {
    // A name without a slash is kept whole, and one that ends in a slash becomes empty and so is
    // reported as "unknown".
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.empty() ? "unknown" : name;
}

// Seconds of the game's clock within which play must start once the match is loaded.
constexpr double kStartLimit = 60.0;

// A bot that stays within this many units of a spot is standing still.
constexpr float kStillRadius = 1.0f;

// Height is left out, so a bot that bobs up and down on one spot still counts as still: (0, 5, 0)
// and (3, 0, 4) are 5 apart.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

}  // namespace

// The match is exact and case-sensitive. The names must stay in step with GameModeName, which
// writes the same strings into the report.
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

// The level copied here may still be -1, meaning the campaign's own; Start replaces it with the
// real index once the level data is at hand.
MatchRunner::MatchRunner(engine::Runtime& runtime, MatchRunOptions options)
    : m_runtime(runtime), m_options(options), m_driver(runtime) {
    m_report.mode = GameModeName(m_options.mode);
    m_report.seed = m_options.seed;
    m_report.level = m_options.level;
}

MatchRunner::~MatchRunner() = default;

// Tests the condition before each step, so one that already holds costs no frame. The limit runs
// on real time rather than game time, so it also expires while the game's clock stands still.
// False means either that the time ran out or that the driver stopped; callers treat both as
// failure. The condition may press buttons itself, as the ones in Start and BeginMatch do.
bool MatchRunner::StepUntil(const std::function<bool()>& done, double maxSeconds) {
    const double until = engine::Time::realtimeSinceStartupAsDouble() + maxSeconds;
    while (!done()) {
        if (!m_driver.Step()) return false;
        if (engine::Time::realtimeSinceStartupAsDouble() > until) return false;
    }
    return true;
}

void MatchRunner::Start() {
    m_driver.LoadGame();
    // Start-up loading, then the main menu, as a player sees them.
    // A player who has played before may first meet the menu's own tutorial: pressed through.
    const auto menuReady = [this] {
        if (!m_driver.ui().Busy()) PressTutorialPage();
        return GameDriver::Top() == WindowType::MainMenu && CanPress("MainMenu/ButtonPlay");
    };
    // Tapping Play below dereferences the element, which is sound because this wait ends well only
    // once CanPress has found it.
    if (!StepUntil(menuReady, 30.0)) throw std::runtime_error("the main menu never became usable");
    // The runner's choice of mode and level stands for the player's: a player picks the mode in
    // the menu and reaches a level by winning the ones before it.
    StaticData::SetCurrentGameMode(m_options.mode);
    // Must happen before Play is tapped, so that the match loads with the chosen level. A negative
    // option leaves the current index alone, and reading the index back records the level really
    // selected rather than the one asked for.
    if (auto levels = StaticData::Levels()) {
        if (m_options.level >= 0) levels->SetCurrentIndex(m_options.level);
        m_report.level = levels->CurrentIndex();
    }
    m_driver.ui().Tap(*Element("MainMenu/ButtonPlay"));
    BeginMatch();
}

// The next match as a player starts it from the result screen: its main button (the next level,
// or play again).
void MatchRunner::StartNext() {
    // Checked before anything is reset, so a call at the wrong moment throws with the last report
    // still intact.
    const std::optional<WindowType> shown = GameDriver::Top();
    if (!shown || !IsResultScreen(*shown)) throw std::runtime_error("no result screen to play on from");
    const std::string button = WindowTypeName(*shown) + "/ButtonMain";
    if (!StepUntil([&] { return !m_driver.ui().Busy() && CanPress(button); }, 30.0))
        throw std::runtime_error("the result screen's " + button + " never became usable");
    m_driver.ui().Tap(*Element(button));
    // Mode, seed and level outlive the reset; BeginMatch then refreshes the level for a classic
    // match, where a win moves it on.
    const MatchReport previous = m_report;
    m_report = MatchReport{};
    m_report.mode = previous.mode;
    m_report.seed = previous.seed;
    m_report.level = previous.level;
    // BeginMatch subscribes again, so without this the old handlers would stay and each bite would
    // be counted twice.
    m_subscriptions.Clear();
    m_frameMs.Clear();
    // Each report lists the windows of its own match, from its result screen's button on.
    m_windowsFrom = m_driver.windows().size();
    m_bots.clear();
    // m_playing must be false again for the next gameplay window to restart the play clock, and
    // m_finished must be false or Run would return without playing a frame.
    m_playing = m_finished = m_startPressed = false;
    m_frames = m_playFrames = 0;
    BeginMatch();
}

void MatchRunner::BeginMatch() {
    // A skin won on the way (the bar announcing it) may be over the screen for a moment.
    // The menu's tutorial pages may come up on the way: a player reads them and presses on.
    // Over the first press of Play the tutorial may have opened: read through, Play is pressed again.
    const auto loaded = [this] {
        if (!m_driver.ui().Busy()) {
            PressTutorialPage();
            if (GameDriver::Top() == WindowType::MainMenu && CanPress("MainMenu/ButtonPlay"))
                m_driver.ui().Tap(*Element("MainMenu/ButtonPlay"));
        }
        return GameDriver::Top() == WindowType::PreGameplay;
    };
    // The condition keeps pressing on while it waits, so tutorial pages and a return to the main
    // menu do not use up the wait without progress. The window on top goes into the message, as it
    // tells where the way was blocked.
    if (!StepUntil(loaded, 60.0)) {
        const std::optional<WindowType> top = GameDriver::Top();
        throw std::runtime_error("the match never finished loading (on top: " + (top ? WindowTypeName(*top) : "nothing") +
                                 ")");
    }

    // A won classic level moves on to the next one.
    if (auto levels = StaticData::Levels(); levels && m_options.mode == GameMode::Classic)
        m_report.level = levels->CurrentIndex();
    // Pairs with m_progress.End at the close of Run, so it has to come before any play can change
    // the player's progress.
    m_progress.Begin();
    m_startClock = engine::Time::realtimeSinceStartupAsDouble();
    PlayerFood* pig = PlayerSystems::Food();
    if (!pig) throw std::runtime_error("the loaded match has no player");
    // Subscribed on this match's own pig, which is why it waits until loading is over and why
    // StartNext has to subscribe anew.
    m_subscriptions += pig->OnBite.Subscribe([this](const BaseFood& food) {
        ++m_report.bites[FoodTypeName(food.foodType)];
        if (food.IsBotFood()) ++m_report.botsEaten;
    });
    m_subscriptions += FoodConsumer::OnAnyBite().Subscribe([this](const FoodConsumer& eater, const BaseFood& food) {
        // Lets through bites whose victim is a bot or a player. Together with the next test, which
        // demands a bot as the eater, this leaves bot eats bot and bot eats pig, and makes the
        // static_cast below sound.
        if (!food.IsBotFood() && !dynamic_cast<const PlayerFood*>(&food)) return;
        if (!eater.IsBotFood()) return;
        if (food.IsBotFood())
            ++m_report.bots.botEatsBot;
        else if (!static_cast<const PlayerFood&>(food).isClone && m_report.playerEatenBy.empty()) {
            // Only the first eater is kept: once the name is set the branch is closed, so a second
            // death after a continue changes neither the name nor eatenAt. Clones of the pig do
            // not count as the player.
            m_report.playerEatenBy = eater.GetConsumerName();
            if (m_playing) m_report.player.eatenAt = engine::Time::time() - m_playStart;
        }
    });
    m_subscriptions += UIController::OnWindowShown().Subscribe([this](WindowType type) {
        // The gameplay window can be shown again, for instance after a continue. The m_playing
        // test keeps that from restarting the play clock in mid-match.
        if (type == WindowType::Gameplay && !m_playing) OnGameplayShown();
        if (IsResultScreen(type)) Finish(type);
    });
    m_report.player.startMass = m_report.player.maxMass = pig->mass;
    FoodSpawner* spawner = FoodSpawner::Instance();
    m_report.biome = std::string(BiomName(spawner ? spawner->CurrentBiom() : Biom::Undefined));
    m_report.food.target = StaticData::Food() ? StaticData::Food()->totalFoodAmount : 0;
    m_report.food.placedInitially = static_cast<int>(m_runtime.scene().LiveObjectsOfType<FoodObject>().size());
    // Both bounds start from the first count. Starting from zero would hold liveMin at 0 whatever
    // the samples showed.
    m_report.food.liveMin = m_report.food.liveMax = m_report.food.placedInitially;
    m_report.food.placedVisible = spawner ? spawner->placedVisible() : 0;
    if (BotStats* stats = BotStats::Instance()) m_report.bots.count = static_cast<int>(stats->foods.size());
}

// Play time counts from here rather than from loading, and the autopilot gets its setting now so
// that it does not steer during the pre-gameplay screen of a headless run.
void MatchRunner::OnGameplayShown() {
    m_playing = true;
    m_playStart = engine::Time::time();
    m_driver.SetAutopilot(m_options.autopilot);
    if (BotStats* stats = BotStats::Instance())
        for (const auto& bot : stats->foods)
            if (bot) m_report.bots.startMaxMass = std::max(m_report.bots.startMaxMass, bot->mass);
}

void MatchRunner::Finish(WindowType resultScreen) {
    // The first result screen decides the outcome; a later one in the same match is ignored. If
    // none comes, the report keeps its default, "timeout".
    if (m_finished) return;
    m_finished = true;
    switch (resultScreen) {
        case WindowType::EndEvolution: m_report.outcome = "won"; break;
        case WindowType::GameOver: m_report.outcome = "eaten"; break;
        case WindowType::EndBattleRoyale: {
            const auto royale = StaticData::BattleRoyale();
            // Without the battle-royale data the outcome falls back to "eaten", and rank and
            // reward stay 0.
            m_report.outcome = royale && royale->IsPlayerWinner() ? "won" : "eaten";
            if (royale) {
                m_report.result.earnedReward = royale->EarnedReward();
                m_report.result.rank = ConfigBattleRoyale::Rank(royale->BotsAmount(), royale->EarnedReward());
            }
            break;
        }
        case WindowType::EndTimeMode: {
            // The result window is the same for a win and a loss, so the outcome is read from
            // whether the victory moment was shown before it.
            m_report.outcome = UIController::TestPreviouslyShownScreen(WindowType::GameOverWin) ? "won" : "lost";
            const auto ranked = TimeModeResultUI::Ranked(TimeModeResultUI::lastStandings);
            // The player is the standing not marked as AI, and places count from one: found at
            // index 2, the rank is 3. It stays 0 if no such standing exists.
            for (std::size_t i = 0; i < ranked.size(); ++i)
                if (!ranked[i].isAi) m_report.result.rank = static_cast<int>(i) + 1;
            break;
        }
        default: break;
    }
}

// Makes at most one press per call, and none while an earlier one is still being carried out. Run
// calls it before each step, so the press takes effect in the frame that follows and the next
// decision sees its result.
void MatchRunner::PressWhatAPlayerWould() {
    if (m_driver.ui().Busy()) return;
    const std::optional<WindowType> top = GameDriver::Top();
    if (!top) return;
    // Just the classic mode has a start button to press here. m_startPressed keeps the tap from
    // being repeated while the screen is still on top.
    if (*top == WindowType::PreGameplay && m_options.mode == GameMode::Classic && !m_startPressed &&
        CanPress("PreGameplay/Bottom/Classic/ButtonStart")) {
        m_startPressed = true;
        m_driver.ui().Tap(*Element("PreGameplay/Bottom/Classic/ButtonStart"));
    } else if (IsTutorialPage(*top)) {
        PressTutorialPage();
    } else if (CloseAdvert()) {
    } else if (*top == WindowType::Resurrection && m_options.takeContinue && !m_continuePressed &&
               CanPress("Resurrection/Panel/ButtonContinue")) {
        // This flag closes both the continue branch and the refusal below, so the offer just
        // accepted is not then given up while its window remains on top.
        m_continuePressed = true;
        m_inContinue = true;
        // Noted before the tap, so that the count on return to play can be compared with it. Equal
        // counts mean the continue was granted; a lower one means the offer was lost.
        m_livesAtOffer = Lives::Instance() ? Lives::Instance()->Available() : 0;
        m_driver.ui().Tap(*Element("Resurrection/Panel/ButtonContinue"));
    } else if (*top == WindowType::Resurrection && !m_continuePressed && CanPress("Resurrection/Panel/ButtonGiveUp")) {
        // Each refusal takes a second off the offer's countdown.
        m_driver.ui().Tap(*Element("Resurrection/Panel/ButtonGiveUp"));
    } else if (m_inContinue && *top == WindowType::Gameplay) {
        // Back in play: a continue, unless the offer was lost (that costs the life at once, just
        // before the game-over screen follows).
        m_inContinue = false;
        if (!Lives::Instance() || Lives::Instance()->Available() == m_livesAtOffer) ++m_report.continues;
    } else if (*top == WindowType::GameOverWin && CanPress("GameOverWin/ButtonClose")) {
        // A player taps through the victory moment.
        m_driver.ui().Tap(*Element("GameOverWin/ButtonClose"));
    }
}

// The result tells callers whether this frame's press has been used. On false, the chain in
// PressWhatAPlayerWould moves on to its other cases and PressCheckpoint goes on to the checkpoint
// button.
bool MatchRunner::CloseAdvert() {
    if (!CanPress("HouseAdvert/Panel/ButtonClose")) return false;
    m_driver.ui().Tap(*Element("HouseAdvert/Panel/ButtonClose"));
    return true;
}

// Run calls this every frame while it waits for the checkpoint: the offer is pressed once, and
// later calls serve to close an advert that comes up.
void MatchRunner::PressCheckpoint() {
    if (m_driver.ui().Busy() || CloseAdvert()) return;
    if (!m_checkpointPressed && CanPress("EndEvolution/Buttons1/ButtonCheckpoint")) {
        m_checkpointPressed = true;
        m_driver.ui().Tap(*Element("EndEvolution/Buttons1/ButtonCheckpoint"));
    }
}

void MatchRunner::PressTutorialPage() {
    const std::optional<WindowType> top = GameDriver::Top();
    if (!top || !IsTutorialPage(*top)) return;
    // Every tutorial page keeps its button at the same place below its window, so the path can be
    // built from the window's name.
    const std::string next = WindowTypeName(*top) + "/Panel/ButtonNext";
    if (CanPress(next)) m_driver.ui().Tap(*Element(next));
}

void MatchRunner::SampleFood() {
    const int live = static_cast<int>(m_runtime.scene().LiveObjectsOfType<FoodObject>().size());
    m_report.food.liveMin = std::min(m_report.food.liveMin, live);
    m_report.food.liveMax = std::max(m_report.food.liveMax, live);
}

// A one-off look at the first view (a scene-wide search, once per match).
void MatchRunner::SampleFirstView() {
    PlayerFood* pig = PlayerSystems::Food();
    PlayerCamera* view = PlayerCamera::Instance();
    engine::Camera* camera = view ? view->camera.Get() : nullptr;
    // Leaves the first-view figures at 0 when there is no pig or camera to look with.
    if (!pig || !camera) return;
    int edible = 0;
    for (FoodObject* food : m_runtime.scene().LiveObjectsOfType<FoodObject>()) {
        const engine::Collider* collider = food->foodCollider.Get();
        if (collider && food->IsConsumable && pig->Fits(*food) && camera->CanSee(collider->bounds())) ++edible;
    }
    m_report.firstView.edibleInView = edible;
    if (const engine::Transform* body = pig->scalingObject.Get()) {
        // The first part replaces the box instead of extending it, so that the default-constructed
        // box does not become part of the pig's size.
        bool any = false;
        engine::Bounds box;
        for (const engine::MeshRenderer* part : body->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
            if (any)
                box.Encapsulate(part->bounds());
            else
                box = part->bounds();
            any = true;
        }
        // The height test prevents a division by zero. A pig 270 pixels tall on a 1080-pixel
        // screen gives 0.25.
        if (any && engine::Screen::height() > 0)
            m_report.firstView.pigScreenHeight =
                engine::ScreenRectOfBounds(*camera, box).height / static_cast<float>(engine::Screen::height());
    }
}

// Takes the game seconds the last step covered. The pig's masses are read before the guard, so
// they are kept up to date outside play too; everything after it describes play alone, and the
// frame that brings up the result screen is already excluded.
void MatchRunner::Sample(double frameSeconds) {
    if (PlayerFood* pig = PlayerSystems::Food()) {
        m_report.player.endMass = pig->mass;
        m_report.player.maxMass = std::max(m_report.player.maxMass, pig->mass);
    }
    if (!m_playing || m_finished) return;
    if (++m_playFrames == MatchReport::FIRST_VIEW_FRAME) SampleFirstView();
    // Adds entries until the list has caught up with the clock, so a long frame fills several:
    // with 3 entries at 5.2 seconds, entries 3, 4 and 5 all get the present mass.
    if (PlayerFood* pig = PlayerSystems::Food())
        while (static_cast<double>(m_massBySecond.size()) <= engine::Time::time() - m_playStart)
            m_massBySecond.push_back(pig->mass);
    // Once the match is decided (the win presentation) nothing is replaced any more: not play.
    if (!StaticData::isLevelCompleted) SampleFood();
    int alive = 0;
    if (BotStats* stats = BotStats::Instance()) {
        for (const auto& ref : stats->foods) {
            BotFood* bot = ref.Get();
            // A bot on its way down a throat is no longer alive, and skipping it also freezes its
            // track at the last sample before the bite.
            if (!bot || bot->IsBeingConsumed) continue;
            ++alive;
            m_report.bots.maxMass = std::max(m_report.bots.maxMass, bot->mass);
            // The body walks; the actor it belongs to stays where it was made.
            const engine::Transform* body = bot->scalingObject.Get();
            const engine::Vector3 position = (body ? *body : bot->transform()).position();
            // A ref not met before gets an empty track, and the flag tells a newcomer, which has
            // no previous position to measure from, from a bot already followed.
            auto [it, added] = m_bots.try_emplace(ref);
            BotTrack& track = it->second;
            const double now = engine::Time::time() - m_playStart;
            if (added) {
                // A bot's temperament is asked once, when it first appears.
                for (BotControl* control : m_runtime.scene().LiveObjectsOfType<BotControl>())
                    if (control->foodModule.Get() == bot) track.temperament = TemperamentLabel(control->temperamentName);
                track.anchor = position;
                track.stillSince = now;
                // Bots first met on play frame 1 are the ones the match began with, so only later
                // arrivals are replacements.
                if (m_playFrames > 1) {
                    // Made during play: a replacement for an eaten bot.
                    m_report.bots.replacementSpawns.emplace_back(position.x, position.z);
                    if (FlatDistance(position, engine::Vector3(0.0f)) < kStillRadius) ++m_report.bots.replacementsAtOrigin;
                }
            } else {
                // A jump of kWrapJump or more is the world being moved round, not walking, and
                // would swamp the mean travel. The time still counts, so just that one step is
                // lost.
                const float step = glm::length(position - track.last);
                if (step < GameDriver::kWrapJump) track.distance += step;
                track.seconds += frameSeconds;
                // The anchor stays put while the bot remains within the radius, so slow drift adds
                // up and ends the stretch, even though no single step is long.
                if (FlatDistance(position, track.anchor) > kStillRadius) {
                    CloseStillStretch(track, now);
                    track.anchor = position;
                }
            }
            track.last = position;
            // Set after the stretch is closed above, so CloseStillStretch still sees the previous
            // sample, the last one inside the radius.
            track.lastSeen = now;
        }
    }
    // Overwritten each frame, so the report ends with the count from the last sampled frame of
    // play.
    m_report.bots.alive = alive;
    if (WorldTwister* twister = WorldTwister::Instance()) {
        // These are running totals and so are assigned, not added. With 2 world shifts and 5
        // object shifts, wrapShifts is 7.
        m_report.worldShifts = twister->shiftCount();
        m_report.wrapShifts = twister->shiftCount() + twister->objectShiftCount();
    }
    if (ArrowHints* hints = ArrowHints::Instance())
        if (engine::Transform* arrow = hints->arrow.Get(); arrow && arrow->gameObject().activeInHierarchy())
            m_report.arrowShownSeconds += frameSeconds;
}

MatchReport MatchRunner::Run() {
    using Clock = std::chrono::steady_clock;
    while (!m_finished) {
        PressWhatAPlayerWould();
        // Game time is read around the step for the sampling, while the steady clock times the
        // work itself; the two can differ in any one frame.
        const double before = engine::Time::time();
        const auto begin = Clock::now();
        const bool running = m_driver.Step();
        // The game's frame alone: the autopilot's deciding is the player's work, not the game's.
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count() - m_driver.lastAutopilotMs();
        // The autopilot's share is measured separately and subtracted, so the difference is kept
        // from falling below zero.
        if (m_playing) m_frameMs.Add(std::max(0.0, ms));
        ++m_frames;
        Sample(engine::Time::time() - before);
        // Tested after sampling, so the last frame is still in the report.
        if (!running) break;
        if (m_playing && !m_finished && engine::Time::time() - m_playStart >= m_options.seconds) break;
        // A match that never starts is a fault of the screens, not a timeout.
        if (!m_playing && engine::Time::realtimeSinceStartupAsDouble() - m_startClock > kStartLimit)
            throw std::runtime_error("play never started: the pre-gameplay screen did not lead to the gameplay screen");
    }
    m_driver.SetAutopilot(false);
    // Fixed before the checkpoint wait, which steps the game further and would otherwise lengthen
    // the play time.
    m_report.seconds = m_playing ? engine::Time::time() - m_playStart : 0.0;
    // A player who wants the checkpoint presses its offer and watches the advert through.
    if (m_finished && m_options.takeCheckpoint && GameDriver::Top() == WindowType::EndEvolution) {
        // The second button group becoming active is taken as the sign that the offer went
        // through.
        const auto saved = [this] {
            const engine::GameObject* group = Element("EndEvolution/Buttons2");
            return group && group->activeInHierarchy();
        };
        // Bounded by frames, 1800 at most, so an advert that never ends cannot hang the run. If
        // the limit is reached, checkpointSaved stays -1.
        for (int frame = 0; frame < 60 * 30 && !saved(); ++frame) {
            PressCheckpoint();
            if (!m_driver.Step()) break;
        }
        if (saved()) m_report.checkpointSaved = PersistedKeys::Current_Level_Index.Get();
    }
    m_report.savedLevel = PersistedKeys::Current_Level_Index.Get();
    double total = 0.0;
    int counted = 0;
    std::map<std::string, std::pair<double, int>> byTemperament;
    for (const auto& [ref, track] : m_bots) {
        // Too short a life gives no fair rate, and a bot sampled once has 0 seconds, which would
        // divide by zero. A bot that covered 30 units in 20 seconds counts as 90 per minute.
        if (track.seconds < 1.0) continue;
        const double perMinute = track.distance / track.seconds * 60.0;
        total += perMinute;
        ++counted;
        auto& [sum, n] = byTemperament[track.temperament.empty() ? "unknown" : track.temperament];
        sum += perMinute;
        ++n;
    }
    m_report.bots.meanTravel = counted ? total / counted : 0.0;
    for (auto& [ref, track] : m_bots) {
        // Closes the stretch still open when play ended; without it a bot that never left its spot
        // would show no still time at all.
        CloseStillStretch(track, m_report.seconds);
        m_report.bots.longestStillSeconds = std::max(m_report.bots.longestStillSeconds, track.longestStill);
        if (track.longestStill > MatchReport::STILL_LIMIT) ++m_report.bots.stillOverLimit;
    }
    if (!m_massBySecond.empty())
        for (int quarter = 1; quarter <= 4; ++quarter) {
            // The fraction is cut off, so 90 seconds of play read entries 22, 45, 67 and 90. The
            // index is held to the last entry, as the end of play may have no entry of its own.
            const auto at = static_cast<std::size_t>(m_report.seconds * quarter / 4.0);
            m_report.player.massAtQuarters.push_back(m_massBySecond[std::min(at, m_massBySecond.size() - 1)]);
        }
    for (const auto& [name, value] : byTemperament) m_report.bots.meanTravelByTemperament[name] = value.first / value.second;
    m_report.windows.assign(m_driver.windows().begin() + static_cast<std::ptrdiff_t>(std::min(m_windowsFrom, m_driver.windows().size())),
                            m_driver.windows().end());
    m_progress.End(m_report);
    m_report.frameMs = {m_frameMs.Percentile(0.5), m_frameMs.Percentile(0.99), m_frameMs.Max()};
    return m_report;
}

// Only elements that were found are kept. A path with no element yet is searched for again on each
// call, so a window made later is still picked up, and a kept one that has gone is looked up
// afresh.
engine::GameObject* MatchRunner::Element(const std::string& path) {
    auto it = m_elements.find(path);
    if (it != m_elements.end() && it->second) return it->second.Get();
    engine::GameObject* element = UiDriver::FindElement(m_runtime.scene(), path);
    if (element) m_elements[path] = engine::Ref<engine::GameObject>(element);
    return element;
}

// True also means that Element returned something, which is what lets callers dereference it for a
// tap straight afterwards.
bool MatchRunner::CanPress(const std::string& path) {
    engine::GameObject* element = Element(path);
    return element && element->activeInHierarchy() && UiDriver::IsInteractable(*element);
}

// Takes the longer of the old record and this stretch, then starts the next one at now. With
// stillSince 12, lastSeen 25 and now 30, the stretch is 13 seconds, not 18, and exceeds
// STILL_LIMIT.
void MatchRunner::CloseStillStretch(BotTrack& track, double now) {
    // A bot that is eaten stops being sampled; its stretch ends with its last sample.
    const double end = std::min(now, track.lastSeen);
    track.longestStill = std::max(track.longestStill, end - track.stillSince);
    track.stillSince = now;
}

// Runs until the driver says to stop, through as many matches as are played. It neither samples
// frames nor ends on a result screen, so the averages and closing figures of Run are not produced
// here.
int MatchRunner::PlayInWindow() {
    m_driver.SetAutopilot(m_options.autopilot);
    // With the autopilot the runner is the player: it also presses the start button, the
    // tutorial pages and the victory moment; without it the mouse does.
    do {
        if (m_options.autopilot) PressWhatAPlayerWould();
    } while (m_driver.Step());
    return 0;
}
