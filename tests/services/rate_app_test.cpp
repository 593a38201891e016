/*
 * Checks when the rating prompt may appear and which addresses the game is willing to open. The
 * prompt's rule is tested first as a pure function over a table, then through a component whose
 * request count, clock and persisted flags feed that rule. Links are set from a config object, and
 * an opener that records addresses replaces the real one, so no browser starts. The last tests
 * read link configs, the shipped one and a damaged one, through the same reader classes.
 */
#include "services/external_links.h"
#include "services/rate_app.h"

#include "engine/assets/config_reader.h"

#include "core/persisted_keys.h"
#include "engine/core/time.h"
#include "engine/platform/url.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "service_test_support.h"

#include <gtest/gtest.h>

namespace {

class RateAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        scene.MakeActive();
        ConfigLinks links;
        // `{id}` is replaced by the application id when the store address is built, which the
        // rating test checks in full.
        links.storePageUrl = "https://store.example.org/app/{id}";
        links.applicationId = "org.example.gobblehog";
        ExternalLinksManager::SetLinks(links);
        engine::Url::SetOpener([this](const std::string& address) {
            opened.push_back(address);
            // Reports success, so a link method that returns false was refused before it got here.
            return true;
        });
    }
    void TearDown() override {
        // The opener captures this fixture and would otherwise be left pointing at a destroyed
        // object.
        engine::Url::SetOpener(nullptr);
        engine::Time::Reset();
    }
    // A new component stands for a new run: it counts requests from zero but sees the flags that
    // earlier runs persisted.
    RateApp& StartRun() {
        RateApp& rate = scene.CreateGameObject("Rate").AddComponent<RateApp>();
        rate.Start();
        return rate;
    }
    // Asking has a side effect, since each ReadyToShow call counts as a request. The position in
    // the returned list therefore matters.
    std::vector<bool> Requests(RateApp& rate, int n) {
        std::vector<bool> answers;
        for (int i = 0; i < n; ++i) answers.push_back(rate.ReadyToShow());
        return answers;
    }
    ServiceDataFolder folder;
    engine::Scene scene;
    std::vector<std::string> opened;
};

}  // namespace

TEST(RateAppRuleTest, DelayPeriodAndRating) {
    struct Case {
        bool withoutDelay;
        double realtime;
        bool rated;
        int requests;
        bool shows;
    };
    // Three conditions must hold together: not rated, an even number of requests, and either no
    // delay or more than 300 seconds. So 300.0 fails and 300.5 passes with 2 requests, 301.0 fails
    // with 3, and the last row fails on the rating alone.
    for (const Case& c : std::vector<Case>{{false, 299.0, false, 2, false},
                                           {false, 300.0, false, 2, false},  // "more than" 5 minutes
                                           {false, 300.5, false, 2, true},
                                           {false, 301.0, false, 3, false},
                                           {true, 0.0, false, 2, true},
                                           {true, 0.0, false, 1, false},
                                           {true, 0.0, false, 4, true},
                                           {true, 999.0, true, 2, false}})
        EXPECT_EQ(RateApp::ShouldShow(c.withoutDelay, c.realtime, c.rated, c.requests), c.shows)
            << c.withoutDelay << " " << c.realtime << " " << c.rated << " " << c.requests;
}

TEST_F(RateAppTest, TheFirstRunWaitsFiveMinutesThenEverySecondRequest) {
    RateApp& first = StartRun();
    EXPECT_FALSE(first.isShownWithoutDelay);
    EXPECT_EQ(Requests(first, 4), (std::vector<bool>{false, false, false, false}));
    engine::Time::Advance(301.0);
    // Time alone is not enough: the first request after the wait is still refused and the second
    // passes. The four refused earlier are an even number, so they do not shift this pattern.
    EXPECT_EQ(Requests(first, 4), (std::vector<bool>{false, true, false, true}));

    // A later run (the flag was stored by the first) shows on the second request already.
    engine::Time::Reset();
    RateApp& later = StartRun();
    EXPECT_TRUE(later.isShownWithoutDelay);
    // The clock is back at 0, so the delay would refuse all three. The stored flag lifts it and
    // leaves the every-second rule, which gives refused, shown, refused.
    EXPECT_EQ(Requests(later, 3), (std::vector<bool>{false, true, false}));
}

TEST_F(RateAppTest, AnyRatingEndsThePromptForGoodAndOpensTheStore) {
    PersistedKeys::ShowRateUsThisRun.Set(true);
    RateApp& rate = StartRun();
    // A low rating is used on purpose, to show that the store opens whatever the number of stars.
    rate.RateAs(2);
    EXPECT_EQ(rate.userRating, 2);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.org/app/org.example.gobblehog"}));
    EXPECT_EQ(Requests(rate, 4), (std::vector<bool>{false, false, false, false}));
    // Kept across a restart: the answer was saved at once.
    engine::Prefs::Reset();
    EXPECT_TRUE(PersistedKeys::DidRateUs.Get());
}

TEST_F(RateAppTest, OnlyConfiguredWebAddressesOpen) {
    ConfigLinks links;
    // One account mixes a refused address with an accepted one, so the check has to work per link
    // and not per account.
    links.accounts.push_back({"Maker", "", "file:///etc/passwd", "https://maker.example.org/games"});
    links.storePageUrl = "javascript:alert(1)/{id}";
    links.applicationId = "x";
    engine::LogCapture log;
    // Replaces the links from SetUp. The log capture is already running, so a refusal is caught
    // whether it is logged here or when a link is opened.
    ExternalLinksManager::SetLinks(links);
    ExternalLinksManager& manager = ExternalLinksManager::Instance();
    EXPECT_FALSE(manager.ToPrivacyPolicy());
    EXPECT_TRUE(manager.ToMoreGames());
    EXPECT_FALSE(manager.ToRateApp());
    EXPECT_FALSE(manager.Crosspromo());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://maker.example.org/games"}));
    EXPECT_TRUE(log.Contains("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("javascript:"));
}

TEST(ConfigLinksTest, TheShippedLinksAreWebAddresses) {
    // This test has no fixture and so no ServiceDataFolder to set the root, which must be in place
    // before the config is loaded.
    engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
    const auto links = engine::LoadConfig<ConfigLinks>("Data/ConfigLinks");
    ASSERT_FALSE(links->accounts.empty());
    // The store template is checked with both ids filled in, because the raw text with `{id}` is
    // not what gets opened.
    for (const std::string& address :
         {links->accounts[0].privacyPolicyUrl, links->accounts[0].moreGamesUrl,
          StorePageAddress(links->storePageUrl, links->applicationId),
          StorePageAddress(links->storePageUrl, links->crosspromoIdAndroid)})
        EXPECT_TRUE(engine::Url::IsWebAddress(address)) << address;
}

TEST(ConfigLinksTest, ABadAddressInTheFileIsRefusedWithItsField) {
    const nlohmann::json node = nlohmann::json::parse(
        R"({"accounts":[{"name":"M","privacyPolicyUrl":"ftp://x","moreGamesUrl":"https://ok.example"}],
            "storePageUrl":"https://s.example/{id}","applicationId":"a"})");
    engine::LogCapture log;
    ConfigLinks links;
    // The node comes from a string, so this label is where the file name in the log message comes
    // from.
    engine::ConfigReader reader(node, "data/Data/ConfigLinks.json");
    links.Read(reader);
    // A refused address is left empty and the rest of the entry is still read, so one bad field
    // does not cost the player the other links.
    EXPECT_TRUE(links.accounts[0].privacyPolicyUrl.empty());
    EXPECT_EQ(links.accounts[0].moreGamesUrl, "https://ok.example");
    EXPECT_TRUE(log.Contains("ConfigLinks.json")) ;
    EXPECT_TRUE(log.Contains("accounts[0].privacyPolicyUrl"));
}
