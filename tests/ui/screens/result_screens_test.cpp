// The result screens and the rewarded offers through the real game scene: the checkpoint rules
// of the campaign through the level-won screen, the continue offer's countdown, the second
// death, and what Finished, Skipped and Failed videos give for every offer.
#include "config/config_battle_royale.h"
#include "config/config_levels.h"
#include "core/persisted_keys.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "match/player_food.h"
#include "match/player_systems.h"
#include "progression/lives.h"
#include "runner/ui_driver.h"
#include "localisation/k_localization_manager.h"
#include "services/ads_controller.h"
#include "services/house_advert.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/end_battle_royale_ui.h"
#include "ui/screens/evolution_ui.h"
#include "ui/screens/game_over_ui.h"
#include "ui/screens/result_item.h"
#include "ui/screens/resurrection_ui.h"
#include "ui/screens/time_mode_result_ui.h"

#include "ui/screens/screens_game.h"

#include <gtest/gtest.h>

namespace {

using Network = AdsController::Network;
using Result = RewardedAds::Result;

// Starts the real game with a chosen advert network and all tutorials seen. The tests reach a
// result screen with Go or FromMatch, press its offer, let Watch play the video out as that
// network would, and then check what was granted and which window is open.
struct Windows : ScreensGame {
    explicit Windows(Network network = Network::House) {
        AdsController::network = network;
        // The state of rewarded videos is static, so a request left open by an earlier test must
        // not block the first one here.
        RewardedAds::Reset();
        PersistedKeys::Shown_Tutorial.Set(true);
        PersistedKeys::Shown_Tutorial_Menu.Set(true);
        PersistedKeys::Shown_Tutorial_Death.Set(true);
        tapFrames = 6;
        Frames(120);
    }
    // The network is static too. It goes back to the house adverts so that a failing one does not
    // leak into later tests.
    ~Windows() { AdsController::network = Network::House; }
    /// A match's end: the result screen follows the gameplay screen.
    void FromMatch(WindowType result) {
        Go(WindowType::Gameplay);
        Go(result);
        Seconds(3.0f);  // the screen's sequence: fills, evolution, buttons
    }
    /// Watches the house advert as a player would: to its end and closed, or skipped.
    void Watch(Network network) {
        // Only the house network puts up a panel that has to be closed. The others answer by
        // themselves, so tapping a close button would find nothing.
        if (network == Network::House) {
            Seconds(5.5f);
            Tap("HouseAdvert/Panel/ButtonClose");
        } else {
            Seconds(2.0f);  // a failing or skipped video reports by itself, and the notice stays 2.5 s
        }
        Frames(5);
    }
    bool AdvertShowing() {
        HouseAdvert* advert = scene.FindObjectOfType<HouseAdvert>(true);
        return advert && advert->IsShowing();
    }
    // Null when the window is not there or is not a T.
    template <class T>
    T* Screen(WindowType type) { return dynamic_cast<T*>(UIController::GetScreenByWindowType(type)); }
};

// The level held in memory, which can run ahead of the stored Current_Level_Index.
std::int32_t Index() { return StaticData::Levels()->CurrentIndex(); }

}  // namespace

// Two counters are followed: the index in memory rises with each win, while the stored one moves
// only when a checkpoint is paid for. A loss sets the first back to the second, so without a
// checkpoint three wins are worth nothing.
TEST(CheckpointTest, AWonLevelIsKeptOnlyWhenItsCheckpointIsTaken) {
    Windows game;
    ASSERT_EQ(Index(), 0) << "a fresh install starts at level 0";
    for (int level = 0; level < 3; ++level) game.FromMatch(WindowType::EndEvolution);
    EXPECT_EQ(Index(), 3) << "three wins advance three levels in memory";
    EXPECT_EQ(PersistedKeys::Current_Level_Index.Get(), 0) << "nothing persisted without a checkpoint";

    // Back from another screen: nothing advances twice.
    game.Go(WindowType::MainSettings);
    // The level-won screen is opened from the settings and not from a match, so the index must
    // stay at 3.
    game.Go(WindowType::EndEvolution);
    EXPECT_EQ(Index(), 3);

    // A loss falls back to the last checkpoint.
    StaticData::Levels()->ResetCurrentLevelIndex();
    EXPECT_EQ(Index(), 0);

    // The index is back at 0, so three more wins bring it to 3 again, this time with the
    // checkpoint taken.
    for (int level = 0; level < 3; ++level) game.FromMatch(WindowType::EndEvolution);
    ASSERT_TRUE(game.Pressable("EndEvolution/Buttons1/ButtonCheckpoint"));
    game.Tap("EndEvolution/Buttons1/ButtonCheckpoint");
    EXPECT_TRUE(game.AdvertShowing()) << "the checkpoint is paid with the house advert";
    game.Watch(Network::House);
    EXPECT_EQ(PersistedKeys::Current_Level_Index.Get(), 3) << "the checkpoint after level 2's win is level 3";
    // Once paid, the first set of buttons gives way to the second, which keeps the checkpoint from
    // being bought twice.
    EXPECT_TRUE(UiDriver::FindElement(game.scene, "EndEvolution/Buttons2")->activeInHierarchy());
    EXPECT_FALSE(UiDriver::FindElement(game.scene, "EndEvolution/Buttons1")->activeInHierarchy());
    StaticData::Levels()->ResetCurrentLevelIndex();
    EXPECT_EQ(Index(), 3) << "a later loss comes back to it";
}

TEST(CheckpointTest, TheEndStageShowsNoBarAndKeepsTheBody) {
    {
        // The ordinary case for comparison: a win early in the campaign shows the progress bar and
        // raises the pig's level.
        Windows early;
        early.FromMatch(WindowType::EndEvolution);
        EXPECT_TRUE(UiDriver::FindElement(early.scene, "EndEvolution/Progress")->activeInHierarchy());
        EXPECT_EQ(FoodSpawner::Instance()->PlayerPigLevel(), 1) << "the pig takes its next body";
    }
    Windows game;
    // One below the border, so the single win below lands exactly on the first level of the end
    // stage.
    StaticData::Levels()->SetCurrentIndex(ConfigLevels::LIMIT_END_GAME_BORDER - 1);
    // A value unlike the usual starting one, so that neither a step up to 10 nor a reset could
    // pass for an unchanged body.
    FoodSpawner::Instance()->SetPlayerPigLevel(9);
    game.FromMatch(WindowType::EndEvolution);
    EXPECT_EQ(Index(), ConfigLevels::LIMIT_END_GAME_BORDER);
    EXPECT_FALSE(UiDriver::FindElement(game.scene, "EndEvolution/Progress")->activeInHierarchy());
    EXPECT_EQ(FoodSpawner::Instance()->PlayerPigLevel(), 9) << "no evolution in the end stage";
}

// With no life left the main button opens a question first. Saying no must close it without a
// video or a life, and leave the player on the same screen.
TEST(RewardedOfferTest, DecliningTheExtraLifeDialogPlaysNoVideo) {
    Windows game(Network::House);
    for (int i = 0; i < Lives::MAX_LIVES; ++i) Lives::Instance()->UseLife();
    game.Go(WindowType::GameOver);
    game.Seconds(1.0f);
    game.Tap("GameOver/ButtonMain");
    game.Seconds(0.5f);
    EXPECT_FALSE(game.Text("AdsDialog/Panel/Message").empty()) << "the dialog says what the video is for";
    game.Tap("AdsDialog/Panel/ButtonNo");
    game.Seconds(1.0f);
    EXPECT_FALSE(game.AdvertShowing());
    EXPECT_FALSE(game.Pressable("AdsDialog/Panel/ButtonNo"));
    EXPECT_EQ(Lives::Instance()->Available(), 0);
    EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::GameOver));
}

// Runs five offers against four networks, each pair in a fresh game, since one grant would alter
// the next offer's starting point. Whatever the offer, only the house advert watched to its end
// may change anything.
TEST(RewardedOfferTest, OnlyAFinishedVideoGrantsEachOffer) {
    struct Case {
        Network network;
        bool granted;
        const char* notice;  // the key of what the screen says, or nothing
    };
    // A network switched off is reported to the player with the same message as a video that
    // failed.
    const std::vector<Case> cases = {{Network::House, true, nullptr},
                                     {Network::Skip, false, "ads_skipped"},
                                     {Network::Fail, false, "ads_failed"},
                                     {Network::Off, false, "ads_failed"}};
    for (const Case& c : cases) {
        // Adds the network's number to every failure inside the loop, which the checks themselves
        // do not name.
        SCOPED_TRACE(static_cast<int>(c.network));
        // Gives an empty text when no notice is up, which is just what is expected after a granted
        // offer.
        const auto notice = [&](Windows& game) {
            engine::GameObject* n = UiDriver::FindElement(game.scene, "HouseAdvert/Notice");
            return n && n->activeInHierarchy() ? game.Text("HouseAdvert/Notice/Text") : std::string();
        };
        // The expected text is fetched by its key, so the check does not depend on the wording or
        // the language.
        const auto said = [&] { return c.notice ? KTools::KLocalizationManager::Instance().GetLocalText(c.notice) : ""; };

        {  // the checkpoint
            Windows game(c.network);
            game.FromMatch(WindowType::EndEvolution);
            game.Tap("EndEvolution/Buttons1/ButtonCheckpoint");
            game.Watch(c.network);
            EXPECT_EQ(PersistedKeys::Current_Level_Index.Get(), c.granted ? 1 : 0) << "checkpoint";
            // Must follow Watch closely: for a failed or skipped video it has used a little over 2
            // s of the notice's 2.5 s.
            EXPECT_EQ(notice(game), said()) << "the screen says why nothing was granted";
        }
        {  // doubling the battle royale's points
            Windows game(c.network);
            StaticData::SetCurrentGameMode(GameMode::BattleRoyale);
            auto royale = StaticData::BattleRoyale();
            royale->SetIsPlayerWinner(true);
            game.Go(WindowType::Gameplay);
            // Set between the two screens, so that the result screen opens with 5 points to show
            // and to double.
            royale->SetEarnedReward(5);
            game.Go(WindowType::EndBattleRoyale);
            game.Seconds(1.0f);
            game.Tap("EndBattleRoyale/ButtonDoubleReward");
            game.Watch(c.network);
            EXPECT_EQ(game.Text("EndBattleRoyale/Reward"), EndBattleRoyaleUI::RewardText(c.granted ? 10 : 5));
            EXPECT_EQ(game.Screen<EndBattleRoyaleUI>(WindowType::EndBattleRoyale)->_isRewardedAdsShowed, c.granted);
        }
        {  // doubling the time mode's score
            Windows game(c.network);
            StaticData::SetCurrentGameMode(GameMode::TimeMode);
            // Listed from first to last, with the flag marking bots. The scores go by place, 6, 4
            // and 2, and not by the masses given here. The player is second, so doubling turns 4
            // into 8 and must leave both bots' rows alone.
            TimeModeResultUI::lastStandings = {{"Bot", 30, true}, {"Me", 20, false}, {"Bot2", 10, true}};
            game.FromMatch(WindowType::EndTimeMode);
            EXPECT_EQ(game.Text("EndTimeMode/Rows/ResultRow/Score"), "6") << "the first row: 2 x 3 - 0";
            game.Tap("EndTimeMode/DoubleReward");
            game.Watch(c.network);
            std::vector<std::string> scores;
            for (auto& row : game.Screen<TimeModeResultUI>(WindowType::EndTimeMode)->_resultItems)
                scores.push_back(row->_score->text());
            EXPECT_EQ(scores, (std::vector<std::string>{"6", c.granted ? "8" : "4", "2"}));
        }
        {  // the continue
            Windows game(c.network);
            game.Go(WindowType::Gameplay);
            game.Go(WindowType::Resurrection);
            game.Tap("Resurrection/Panel/ButtonContinue");
            game.Watch(c.network);
            if (c.granted) {
                EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::Gameplay));
                EXPECT_FALSE(UIController::TestNowShown(WindowType::Resurrection)) << "play goes on";
                EXPECT_EQ(Lives::Instance()->Available(), Lives::MAX_LIVES) << "a continue costs no life";
            } else {
                // A video that gave nothing returns the player to the same offer, which is neither
                // closed nor lost at once.
                EXPECT_TRUE(UIController::TestNowShown(WindowType::Resurrection)) << "the countdown goes on";
                // Longer than the whole countdown, so it must run out wherever the video
                // interrupted it. Only then is the match lost and a life taken.
                game.Seconds(6.0f);
                EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::GameOver));
                EXPECT_EQ(Lives::Instance()->Available(), Lives::MAX_LIVES - 1);
            }
        }
        {  // a life when none is left
            Windows game(c.network);
            for (int i = 0; i < Lives::MAX_LIVES; ++i) Lives::Instance()->UseLife();
            game.Go(WindowType::GameOver);
            game.Seconds(1.0f);
            game.Tap("GameOver/ButtonMain");
            EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::GameOver)) << "no life: the screen stays";
            game.Seconds(0.5f);
            // The first tap only brings up the question. The video starts with the yes, never
            // before it.
            EXPECT_FALSE(game.AdvertShowing()) << "asked first";
            game.Tap("AdsDialog/Panel/ButtonYes");
            game.Watch(c.network);
            EXPECT_EQ(Lives::Instance()->Available(), c.granted ? 1 : 0) << "extra life";
            game.Seconds(0.5f);
            EXPECT_FALSE(game.Pressable("AdsDialog/Panel/ButtonYes")) << "the dialog goes whatever the video brought";
        }
    }
}

TEST(RewardedOfferTest, ASecondRequestWhileAVideoPlaysIsIgnored) {
    Windows game;
    // The two callbacks add different amounts, so the total tells them apart: 1 means the first
    // ran once and the second not at all, while 101 would mean both had run.
    int results = 0;
    RewardedAds::ShowRewardedVideo([&](Result) { ++results; }, nullptr);
    RewardedAds::ShowRewardedVideo([&](Result) { results += 100; }, nullptr);
    game.Watch(Network::House);
    EXPECT_EQ(results, 1);
}

TEST(ContinueOfferTest, CountsDownAndLosesTheMatchWhenTimeRunsOut) {
    Windows game;
    // Puts the game at level 2 in memory without a checkpoint, so the loss has somewhere to fall
    // back from.
    StaticData::Levels()->SetCurrentIndex(2);
    game.Go(WindowType::Gameplay);
    // The offer is opened without further waiting and then watched frame by frame, so that the
    // first 5 is not missed.
    UIController::Show(WindowType::Resurrection);
    std::vector<std::string> shown;
    // Seven seconds at 60 frames each, enough for the countdown and the change to the game-over
    // screen.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        game.Frames(1);
        const std::string now = game.Text("Resurrection/Panel/Clock/Seconds");
        // Notes a reading only when it differs from the last one and the offer is still up. A
        // skipped, repeated or backward-running second would therefore show in the list.
        if (UIController::TestNowShown(WindowType::Resurrection) && (shown.empty() || shown.back() != now)) shown.push_back(now);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::GameOver));
    EXPECT_EQ(Lives::Instance()->Available(), Lives::MAX_LIVES - 1) << "the lost match costs a life";
    EXPECT_EQ(Index(), 0) << "and falls back to the checkpoint";
}

TEST(ContinueOfferTest, SixRefusalsOrTheBackKeyGiveUpAtOnce) {
    {
        Windows game;
        game.Go(WindowType::Gameplay);
        game.Go(WindowType::Resurrection);
        // The last entry of the stack is the popup opened latest, here the offer. The refusals are
        // called on it directly, without its button.
        auto* popup = dynamic_cast<ResurrectionUI*>(UIController::Instance()->popupsStack.back().Get());
        ASSERT_TRUE(popup);
        // Each refusal takes a slice off the remaining time. Five leave just under a second, so
        // the offer must still be standing.
        for (int i = 0; i < 5; ++i) popup->ContinueDenied();
        EXPECT_TRUE(UIController::TestNowShown(WindowType::Resurrection)) << "five refusals leave 0.99 s minus a moment";
        popup->ContinueDenied();
        // Half a second, far less than the full countdown, so game over can only come from the
        // refusals.
        game.Frames(30);
        EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::GameOver));
    }
    {
        Windows game;
        game.Go(WindowType::Gameplay);
        game.Go(WindowType::Resurrection);
        // The key is down for one tick and up for the next. Each has its own BeginFrame, so that
        // the press and the release fall into separate input frames.
        engine::Input::BeginFrame();
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        game.scene.Tick(GameScene::kStep);
        engine::Input::BeginFrame();
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        game.scene.Tick(GameScene::kStep);
        game.Frames(30);
        EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::GameOver));
        EXPECT_EQ(Lives::Instance()->Available(), Lives::MAX_LIVES - 1);
    }
}

// One match allows one continue. The first bite brings the offer and the continue costs no life.
// The second bite skips the offer, goes to game over and takes the single life.
TEST(ContinueOfferTest, TheSecondDeathGoesStraightToGameOver) {
    Windows game;
    // A real match is loaded because this test needs a living player pig to be bitten, which the
    // window changes alone do not call for.
    game.session.LoadMatch(GameMode::Classic, 0);
    game.Go(WindowType::Gameplay);
    PlayerFood* pig = PlayerSystems::Food();
    ASSERT_TRUE(pig);
    pig->BeConsumed();  // a bigger pig's bite
    game.Frames(30);
    ASSERT_TRUE(UIController::TestNowShown(WindowType::Resurrection));
    game.Tap("Resurrection/Panel/ButtonContinue");
    game.Watch(Network::House);
    ASSERT_TRUE(UIController::TestNowShownScreen(WindowType::Gameplay));
    EXPECT_EQ(Lives::Instance()->Available(), Lives::MAX_LIVES);
    // Outlasts the three seconds of protection. A second bite within them would not count as a
    // death.
    game.Seconds(3.5f);
    EXPECT_FALSE(pig->IsBeingConsumed) << "protected for three seconds, then edible again";

    // The continue revives the same pig object, so the pointer taken before the first bite is used
    // again.
    pig->BeConsumed();
    game.Frames(30);
    EXPECT_FALSE(UIController::TestNowShown(WindowType::Resurrection)) << "no second offer";
    EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::GameOver));
    EXPECT_EQ(Lives::Instance()->Available(), Lives::MAX_LIVES - 1);
    // The game-over screen is also told that the continue was used up.
    EXPECT_TRUE(game.Screen<GameOverUI>(WindowType::GameOver)->DidPlayerUseTheResurrection);
}

TEST(VictoryTest, TheVictoryMomentWaitsForTheMatchToBeOver) {
    Windows game;
    game.Go(WindowType::Gameplay);
    // The flag is static, so it is set here and not taken as another test left it. While it is
    // false, the victory screen must not move on however long it waits.
    StaticData::isLevelCompleted = false;
    game.Go(WindowType::GameOverWin);
    game.Seconds(3.0f);
    EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::GameOverWin)) << "not while the match still runs";
    StaticData::isLevelCompleted = true;
    // With the match marked as over, the close button leads on to the next screen.
    game.Tap("GameOverWin/ButtonClose");
    game.Frames(30);
    EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::EndEvolution)) << "Classic leads to the level-won screen";
}

TEST(VictoryTest, ABattleRoyaleWithoutPointsOffersNoDoubling) {
    Windows game;
    StaticData::SetCurrentGameMode(GameMode::BattleRoyale);
    StaticData::BattleRoyale()->SetIsPlayerWinner(false);
    game.Go(WindowType::Gameplay);  // eaten before any elimination: the reward stays 0
    game.Go(WindowType::EndBattleRoyale);
    EXPECT_FALSE(UiDriver::FindElement(game.scene, "EndBattleRoyale/ButtonDoubleReward")->activeInHierarchy());
    // The player fell before anyone else, so every bot ranks ahead and the place is the number of
    // bots plus one.
    EXPECT_EQ(game.Text("EndBattleRoyale/Rank"), "Place: " + std::to_string(StaticData::BattleRoyale()->BotsAmount() + 1));
}
