// The time mode's clock: it ends once, after the frame that took it below zero, and a cancelled
// clock never ends the match.
#include "modes/time_mode_manager.h"

#include "audio/audio_component.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace {

// A TimeModeManager in a scene of its own, with counters for its two events. The handlers capture
// `this`, so a Clock must stay where it was built and not be copied or moved.
struct Clock {
    Clock() {
        engine::Time::Reset();
        scene.MakeActive();
        engine::GameObject& object = scene.CreateGameObject("TimeModeManager");
        sound = &object.AddComponent<AudioComponent>();
        manager = &object.AddComponent<TimeModeManager>();
        manager->timerSound = engine::Ref<AudioComponent>(sound);
        changed = manager->OnTimerChanged.Subscribe([this](float left) {
            ++changes;
            last = left;
        });
        ended = manager->OnTimerEnd.Subscribe([this] {
            ++ends;
            endFrame = frame;
        });
    }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Raised before the tick, so a handler that runs inside it sees the number of the
            // current frame, counting from 1.
            ++frame;
            scene.Tick(1.0 / 60.0);
        }
    }
    // Declared before the subscriptions and so destroyed after them: the handlers are dropped
    // while the manager still exists.
    engine::Scene scene;
    AudioComponent* sound = nullptr;
    TimeModeManager* manager = nullptr;
    engine::Subscription changed, ended;
    int changes = 0, ends = 0, frame = 0, endFrame = -1;
    float last = -1.0f;
};

}  // namespace

TEST(TimeModeManagerTest, TenSecondsEndOnceAndShowZeroLast) {
    Clock clock;
    clock.manager->timeLimit = 10.0f;
    clock.Tick(1);
    EXPECT_EQ(clock.changes, 0) << "idle until a match starts it";
    clock.manager->Init();
    clock.Tick(600);
    EXPECT_EQ(clock.ends, 0) << "after 600 steps of 1/60 s the clock is at (about) 0, not below it";
    // A few spare frames, because adding up 1/60 s in floating point may leave the clock slightly
    // above or below 0 at frame 600.
    clock.Tick(3);
    EXPECT_EQ(clock.ends, 1);
    EXPECT_FLOAT_EQ(clock.last, 0.0f) << "the last reported time is 0";
    const int changesAtEnd = clock.changes;
    clock.Tick(120);
    EXPECT_EQ(clock.ends, 1) << "raised once";
    EXPECT_EQ(clock.changes, changesAtEnd) << "a stopped clock reports nothing";
    EXPECT_FALSE(clock.manager->go);
    EXPECT_FALSE(clock.sound->isPlaying()) << "the tick stops with the clock";
}

// From 8 s, 120 frames leave 6 s and no sound; 240 leave about 4 s and two sounds; 540 run past
// the end with five. The count isn't cleared by Init, so the second countdown adds its two and
// gives 7.
TEST(TimeModeManagerTest, EachOfTheLastFiveSecondsBeginsWithOneTick) {
    Clock clock;
    clock.manager->timeLimit = 8.0f;
    clock.manager->Init();
    clock.Tick(60 * 2);
    EXPECT_EQ(clock.sound->executedCount(), 0) << "silent before the last five seconds";
    clock.Tick(60 * 2);
    EXPECT_EQ(clock.sound->executedCount(), 2) << "5 and 4";
    clock.Tick(60 * 5);
    EXPECT_EQ(clock.sound->executedCount(), 5) << "5, 4, 3, 2, 1 and no tick at the end";
    clock.manager->Init();
    clock.Tick(60 * 4);
    EXPECT_EQ(clock.sound->executedCount(), 7) << "a new countdown ticks again: 5 and 4";
}

TEST(TimeModeManagerTest, CancellingStopsTheClockWithoutEndingTheMatch) {
    Clock clock;
    clock.manager->timeLimit = 2.0f;
    clock.manager->Init();
    clock.Tick(60);
    clock.manager->CancelMode();
    // Cancelled with about 1 s left, then run for 3 s, long enough for a live clock to end. The
    // timer staying above 0.5 shows that it froze.
    clock.Tick(180);
    EXPECT_EQ(clock.ends, 0);
    EXPECT_GT(clock.manager->timer, 0.5f);
}

#include "ui/screens/gameplay_ui.h"

// Needs no scene, as the rule is a static function of the masses. The player must be strictly
// heavier: 50 beats 49 but loses to 50, and with no bots there is nobody to lose to.
TEST(TimeModeWinnerTest, ThePlayerMustOutweighEveryBot) {
    struct Case {
        const char* what;
        std::int32_t player;
        std::vector<std::int32_t> bots;
        bool playerWins;
    };
    const std::vector<Case> cases = {
        {"heaviest", 50, {10, 49}, true},
        {"a bot of equal mass wins the tie", 50, {10, 50}, false},
        {"a heavier bot", 50, {80}, false},
        {"no bots left", 10, {}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(GameplayUI::PlayerWinsOnTime(c.player, c.bots), c.playerWins) << c.what;
}
