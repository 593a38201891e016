// The first start: the privacy-policy consent until it is accepted, the comic once, then the
// game; each through the real scenes, pressed as a player presses them.
#include "engine/input/input.h"
#include "engine/platform/url.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "localisation/k_text_source.h"
#include "runner/game_in_test.h"
#include "services/external_links.h"
#include "services/policy_manager.h"
#include "services/policy_view.h"
#include "ui/comic/comic_storyboard.h"
#include "ui/comic/comics_manager.h"
#include "ui/framework/ui_controller.h"

#include <gtest/gtest.h>

namespace {

// A launch of the game from its first scene, with what an earlier start left in the data folder.
struct Launch : GameInTest {
    // The stored flags are written after the base has set the test up and before Boot, so the
    // first scene already finds them when it decides what to show.
    explicit Launch(const char* name, bool accepted = false, bool comicSeen = false) : GameInTest(name, 3, false) {
        if (accepted) engine::Prefs::SetInt(PolicyManager::PREFS_KEY, 1);
        if (comicSeen) engine::Prefs::SetInt(ComicsManager::PREFS_KEY, 1);
        driver = std::make_unique<GameDriver>(*runtime);
        driver->Boot();
    }
    // Steps whole frames at 60 per second, rounded to the nearest: 0.1 s gives 6 frames and 3.1 s
    // gives 186. The added half keeps a product just under a whole number from losing a frame.
    void Seconds(double seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60.0 + 0.5); ++f) driver->Step();
    }
    engine::GameObject* Find(const char* path) { return UiDriver::FindElement(runtime->scene(), path); }
    // A path that is not found counts as inactive, so a false result does not tell a hidden
    // element from an absent one.
    bool Active(const char* path) {
        engine::GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    // The path must name an element that exists at this moment, because the result of Find is
    // dereferenced at once. The six frames afterwards let the tap take effect before the caller
    // checks anything.
    void Tap(const char* path) {
        driver->ui().Tap(*Find(path));
        Seconds(0.1);
    }
    void PressBack() {
        int frame = 0;
        // The counter makes the key down at the first input callback and up at every later one, so
        // the game sees a single press and not a held key. The lambda refers to the local counter
        // and must not be called after this method returns.
        auto input = runtime->onInput.Subscribe([&] { engine::Input::SetKey(engine::KeyCode::Escape, frame++ == 0); });
        Seconds(0.1);
    }
    // The controller's instance serves as the sign that the game itself has been reached; the
    // consent and the comic are told apart by the driver's top window instead.
    bool InGame() const { return UIController::Instance() != nullptr; }
};

TEST(PolicyConsentTest, TheConsentStaysUntilAcceptedAndIsSkippedAtEveryLaterStart) {
    {
        // The inner block ends this launch before the next one is built, so two runtimes never
        // exist side by side.
        Launch first("policy_first");
        first.Seconds(10);
        EXPECT_EQ(first.driver->TopName(), "PolicyConsent") << "nothing loads before the consent";
        EXPECT_EQ(engine::Prefs::GetInt(PolicyManager::PREFS_KEY, 0), 0);
        first.Tap("PolicyConsent/WindowPortrait/Panel/ButtonOk");
        EXPECT_EQ(engine::Prefs::GetInt(PolicyManager::PREFS_KEY, 0), 1);
        EXPECT_EQ(first.driver->TopName(), "Comic");
    }
    // Both flags are passed in here, so this start does not depend on what the first launch
    // stored.
    Launch later("policy_later", true, true);
    later.Seconds(0.1);
    EXPECT_TRUE(later.InGame());
    EXPECT_EQ(later.driver->windows().front(), "InitialFakeLoading") << "neither the consent nor the comic shows";
}

TEST(PolicyConsentTest, TheLinkFollowsTheLanguageAndOpensOnlyTheConfiguredAddress) {
    struct Case {
        const char* language;
        const char* text;
    };
    const std::string link = "<link=https://a.example/p><#0099ff>Policy</color></link>";
    for (const Case& c : {Case{"EN", "Main. "}, Case{"DE", "Main. "}, Case{"KO", "Main. "}, Case{"JP", "Main. "}}) {
        const std::string text = PolicyView::ComposeMainText(c.language, "Main.", "Policy", "https://a.example/p");
        // Korean and Japanese put the link before the sentence, Korean with a space between and
        // Japanese without one. The others keep the sentence first, so EN gives "Main. " followed
        // by the link.
        const std::string expected = std::string(c.language) == "KO"   ? link + " Main."
                                     : std::string(c.language) == "JP" ? link + "Main."
                                                                       : "Main. " + link;
        EXPECT_EQ(text, expected) << c.language;
    }
    Launch launch("policy_link");
    launch.Seconds(0.5);
    auto* main = launch.Find("PolicyConsent/WindowPortrait/Panel/Main")->GetComponent<engine::ui::Text>();
    ASSERT_NE(main, nullptr);
    const std::string configured = ExternalLinks::AddressOf(ExternalLinks::Link::PrivacyPolicy);
    EXPECT_NE(main->text().find("<link=" + configured + ">"), std::string::npos) << main->text();
    // The click is raised by hand with a foreign address. The last requested address must still be
    // the configured one, which shows that the handler does not open whatever the text hands it.
    main->onLinkClicked.Invoke("https://elsewhere.example/steal");
    EXPECT_EQ(engine::Url::lastRequested(), configured);
}

TEST(ComicTest, SelectThenWaitingBringsTheSelectButtonBackAndCloseSkips) {
    Launch launch("comic_skip", true);
    launch.Seconds(4.0);  // the comic's loading screen
    ASSERT_EQ(launch.driver->TopName(), "Comic");
    // The first button only reveals the second one; the comic goes on until ButtonClose is tapped
    // too.
    launch.Tap("Comic/ButtonSkip");
    EXPECT_TRUE(launch.Active("Comic/ButtonClose"));
    EXPECT_FALSE(launch.Active("Comic/ButtonSkip"));
    launch.Seconds(3.1);  // timeActivateButton
    EXPECT_TRUE(launch.Active("Comic/ButtonSkip"));
    EXPECT_FALSE(launch.Active("Comic/ButtonClose"));
    EXPECT_EQ(launch.driver->TopName(), "Comic");
    // The swap has been undone by the wait, so leaving takes both taps again, in this order.
    launch.Tap("Comic/ButtonSkip");
    launch.Tap("Comic/ButtonClose");
    EXPECT_TRUE(launch.InGame());
    EXPECT_EQ(engine::Prefs::GetInt(ComicsManager::PREFS_KEY, 0), 1) << "never shown again";
}

TEST(ComicTest, TheBackKeySkipsAtAnyMomentAlsoDuringItsLoadingScreen) {
    // Loading takes about 3.5 s, so 0.5 s falls inside the loading screen and 6.0 s inside the
    // pages.
    for (double after : {0.5, 6.0}) {
        Launch launch("comic_back", true);
        launch.Seconds(after);
        ASSERT_EQ(launch.driver->TopName(), "Comic");
        launch.PressBack();
        EXPECT_TRUE(launch.InGame()) << "back after " << after << " s";
    }
}

TEST(ComicTest, RussianDevicesSeeTheRussianVersionAndEveryOtherTheEnglishOne) {
    struct Case {
        const char* system;
        const char* state;
        const char* captions;
    };
    for (const Case& c : {Case{"German", "ComicEng", "EN"}, Case{"Russian", "ComicRus", "RU"},
                          Case{"Japanese", "ComicEng", "EN"}}) {
        // The provider is set before the launch so that the language is in place when the comic is
        // chosen. It refers to the loop's current case and is cleared before that case goes out of
        // use.
        KTools::KTextSource::SetSystemLanguageProvider([&] { return std::string(c.system); });
        Launch launch("comic_language", true);
        launch.Seconds(4.5);
        engine::GameObject* comic = launch.runtime->scene().FindRoot("Comic");
        ASSERT_NE(comic, nullptr);
        EXPECT_EQ(comic->GetComponent<engine::Animator>()->GetCurrentState(), c.state) << c.system;
        EXPECT_EQ(comic->GetComponent<ComicStoryboard>()->captionLanguage(), c.captions) << c.system;
        for (const char* caption : {"Comic/Pages/Panel1/Frame/Caption/Text", "Comic/Pages/Panel4/Frame/Caption/Text"})
            EXPECT_FALSE(launch.Find(caption)->GetComponent<engine::ui::Text>()->text().empty()) << c.system << " " << caption;
        KTools::KTextSource::SetSystemLanguageProvider({});
    }
}

TEST(ComicTest, TheEndOfTheAnimationEndsTheComic) {
    Launch launch("comic_end", true);
    // About three and a half seconds of loading, then four pages of four seconds each.
    launch.Seconds(19.0);
    // About 3.5 s of loading and 4 x 4 s of pages end near 19.5 s. At 19.0 s the comic must still
    // be on top, and at 21.0 s the game must have taken over without any tap.
    EXPECT_EQ(launch.driver->TopName(), "Comic");
    launch.Seconds(2.0);
    EXPECT_TRUE(launch.InGame());
    EXPECT_EQ(engine::Prefs::GetInt(ComicsManager::PREFS_KEY, 0), 1);
}

}  // namespace
