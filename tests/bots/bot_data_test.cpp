// The designers' temperaments under data/Bots: each loads, and decides as its temperament says in
// a few plain situations.
#include "bot_test_support.h"
#include "bots/bot_temperament.h"
#include "bots/defuzzifier.h"
#include "bots/fuzzy_rule_engine.h"
#include "bots/invalid_operation_error.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

using namespace FuzzyTerms;
using namespace bots_test;

namespace {
// Tests the temperaments' decisions as plain data, without a scene: a list of sightings goes
// through one EyeMemory scan and one FuzzyRuleEngine check, and the resulting votes are compared
// with the expected ones. Decide is that path for the shipped temperaments, with the observing bot
// at the origin and at this mass. The second fixture writes malformed files to a temporary folder
// and checks that the loaders or the engine refuse them. Both fixtures redirect the resource root,
// which is shared by the whole process, so each must put the old one back.
constexpr int kBotMass = 100;

// Filled by brace lists in field order, so moving a field would silently change the meaning of the
// cases below. Fields left off the end keep their defaults: no time spent wandering and the
// temperament's own speeding.
struct Situation {
    const char* name;
    std::vector<Sighting> seen;  // positions relative to the bot at the origin
    Navigation navigation = Navigation::Wandering;
    float navigationTime = 0.0f;
    // Optional, so that a case which does not care about speed starts from whatever the
    // temperament file says.
    std::optional<Speeding> speeding{};  // the temperament's default when unset
    float speedingTime = 0.0f;
};

class BotDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before it is replaced, since TearDown has nothing else to restore it from.
        m_oldRoot = engine::Resources::Root();
        engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
    }
    void TearDown() override { engine::Resources::SetRoot(m_oldRoot); }

    /// One decision check of a temperament in its default state, after one scan.
    RuleCheckResult Decide(const char* temperamentPath, const Situation& situation) {
        // Loaded again on each call, so a decision starts from the file's defaults and not from
        // the state an earlier case ended in.
        auto temperament = BotTemperament::Load(temperamentPath);
        auto ruleBase = temperament->LoadRuleBase();
        m_programs = temperament->LoadPrograms();
        BotFuzzyState state;
        state.awareness = temperament->defaultAwareness;
        state.speeding = situation.speeding.value_or(temperament->defaultSpeeding);
        state.speedingTime = situation.speedingTime;
        state.navigation = situation.navigation;
        state.navigationTime = situation.navigationTime;
        // How far the bot sees follows from its awareness through the temperament's own program.
        // Editing that program can therefore change the outcome of cases with distant pigs.
        const float radius = Defuzzifier::FromAwareness(state.awareness, *m_programs.awarenessProgram);
        EyeMemory memory;
        // The memory is new and gets a single scan, so the decision rests on these sightings alone
        // and on nothing remembered.
        memory.Update(situation.seen, engine::Vector3(0.0f), radius, temperament->checkPeriod, kBotMass, false);
        return FuzzyRuleEngine(m_programs).RuleCheck(*ruleBase, state, memory);
    }

    BotPrograms m_programs;
    std::filesystem::path m_oldRoot;
};

// These helpers fix the mass relative to the bot's 100: food 5, a small bot 50 and the small
// player 40 are lighter, a big pig 300 is three times as heavy. Sightings in one situation carry
// different ids, so they count as separate things.
Sighting Food(std::uint32_t id, engine::Vector3 at) { return Seen(id, EyeSubjectKind::FoodObject, 5, at); }
Sighting SmallBot(std::uint32_t id, engine::Vector3 at) { return Seen(id, EyeSubjectKind::Bot, 50, at, true); }
Sighting BigPig(std::uint32_t id, engine::Vector3 at) { return Seen(id, EyeSubjectKind::Bot, 300, at, true); }
Sighting SmallPlayer(std::uint32_t id, engine::Vector3 at) { return Seen(id, EyeSubjectKind::Player, 40, at, true); }
}  // namespace

TEST_F(BotDataTest, EveryTemperamentLoadsWithAllItsPrograms) {
    for (const char* path : {"Bots/Grazer", "Bots/Hunter", "Bots/Coward"}) {
        auto temperament = BotTemperament::Load(path);
        // Stops the test here on a null rule base, before the next line dereferences one.
        ASSERT_NE(temperament->LoadRuleBase(), nullptr) << path;
        EXPECT_FALSE(temperament->LoadRuleBase()->rules.empty()) << path;
        const BotPrograms programs = temperament->LoadPrograms();
        EXPECT_FALSE(programs.timespanProgram->definitions.empty()) << path;
        EXPECT_FALSE(programs.distanceProgram->definitions.empty()) << path;
        // Exact counts, so a definition dropped from or added to a program file fails here. The
        // timespan and distance programs only have to be non-empty.
        EXPECT_EQ(programs.opinionProgram->definitions.size(), 7u) << path;
        EXPECT_EQ(programs.awarenessProgram->definitions.size(), 4u) << path;
        EXPECT_EQ(programs.speedingProgram->definitions.size(), 4u) << path;
        EXPECT_GT(Defuzzifier::FromAwareness(temperament->defaultAwareness, *programs.awarenessProgram), 0.0f) << path;
        // Every condition is long enough for its subject.
        for (const RuleBase::Rule& rule : temperament->LoadRuleBase()->rules)
            for (const RuleBase::Condition& c : rule.conditions)
                EXPECT_GE(c.expressions.size(), RuleBase::RequiredExpressionCount(c.subject))
                    << path << ": " << rule.name;
    }
}

TEST_F(BotDataTest, GrazerEatsAndRunsFromCloseDanger) {
    // The pairs differ in one thing. A big pig 19 units away is ignored in favour of food, while
    // one 4 units away causes flight. With nothing in view, 4 seconds of NoTarget lead to
    // Wandering, and 1 second of Wandering leads back to NoTarget, so the grazer walks in strides.
    const struct {
        Situation situation;
        Navigation expected;
    } cases[] = {
        {{"food in view", {Food(1, {6, 0, 0})}}, Navigation::HuntingFood},
        {{"food and a big pig far off", {Food(1, {6, 0, 0}), BigPig(2, {0, 0, 19})}}, Navigation::HuntingFood},
        {{"food and a big pig close", {Food(1, {6, 0, 0}), BigPig(2, {0, 0, 4})}}, Navigation::Escaping},
        {{"idle for a while", {}, Navigation::NoTarget, 4.0f}, Navigation::Wandering},
        {{"a stride walked", {}, Navigation::Wandering, 1.0f}, Navigation::NoTarget},
        {{"only food far off, a while after a bite", {Food(1, {0, 0, 18})}, Navigation::NoTarget, 4.0f},
         Navigation::Wandering},
    };
    for (const auto& c : cases) {
        // The navigation result is optional, so a case in which no rule votes fails the comparison
        // as well.
        const RuleCheckResult result = Decide("Bots/Grazer", c.situation);
        EXPECT_EQ(result.navigation, c.expected) << c.situation.name;
    }
    // A stride just begun is walked on: no navigation vote, so the wander target stands.
    EXPECT_FALSE(Decide("Bots/Grazer", {"just set off wandering", {}, Navigation::Wandering, 0.5f}).navigation);
    const RuleCheckResult hungry = Decide("Bots/Grazer", {"food", {Food(1, {6, 0, 0}), Food(2, {0, 0, -3})}});
    // Both pieces of food count, not just the nearer one at 3 units.
    EXPECT_EQ(hungry.effectivePositions.size(), 2u);
    const RuleCheckResult fleeing = Decide("Bots/Grazer", {"danger", {BigPig(2, {0, 0, 4})}});
    EXPECT_EQ(fleeing.speeding, Speeding::Fast);
    // The position given is that of the danger itself, not a point to flee to.
    EXPECT_EQ(fleeing.effectivePositions, (std::vector<engine::Vector3>{{0, 0, 4}}));
}

TEST_F(BotDataTest, HunterChasesSmallerPigsAndThePlayerFirst) {
    // The cases set the order of preference against distance. A bot 10 units away beats food at 2,
    // the player at 12 beats that bot at 10, and a big pig at 2 beats them by turning the hunt
    // into flight.
    const struct {
        Situation situation;
        Navigation expected;
    } cases[] = {
        {{"an edible bot", {SmallBot(1, {10, 0, 0})}}, Navigation::HuntingBot},
        {{"an edible bot and food", {Food(2, {2, 0, 0}), SmallBot(1, {10, 0, 0})}}, Navigation::HuntingBot},
        {{"the player and a bot", {SmallBot(1, {10, 0, 0}), SmallPlayer(3, {0, 0, 12})}}, Navigation::HuntingPlayer},
        {{"only food", {Food(2, {2, 0, 0})}}, Navigation::HuntingFood},
        {{"nothing worth chasing, after a bite", {Food(2, {0, 0, 25})}, Navigation::NoTarget, 1.0f},
         Navigation::Wandering},
        {{"prey, but a big pig on top of it", {SmallBot(1, {10, 0, 0}), BigPig(4, {2, 0, 0})}}, Navigation::Escaping},
    };
    for (const auto& c : cases) {
        const RuleCheckResult result = Decide("Bots/Hunter", c.situation);
        EXPECT_EQ(result.navigation, c.expected) << c.situation.name;
    }
    EXPECT_EQ(Decide("Bots/Hunter", {"bot", {SmallBot(1, {10, 0, 0})}}).speeding, Speeding::Fast);
}

// A hunter sprints in bursts: after a long sprint without a bite it walks a few seconds, so a prey
// that keeps running gets away sometimes; running from a bigger pig is never put off.
TEST_F(BotDataTest, HunterSprintsInBurstsButAlwaysRunsFromDanger) {
    const Sighting prey = SmallBot(1, {10, 0, 0});
    // The same prey is in view throughout; only the speed, the time spent at it and the danger
    // differ. After 9 seconds of Fast the hunter slows down, after 1 second of Slow it is still
    // resting, and after 4 it sprints again. A big pig close by cuts the rest short at 1 second.
    const struct {
        const char* name;
        std::vector<Sighting> seen;
        Speeding speeding;
        float seconds;
        Speeding expected;
    } cases[] = {
        {"sprinted long without a bite", {prey}, Speeding::Fast, 9.0f, Speeding::Slow},
        {"out of breath a moment ago", {prey}, Speeding::Slow, 1.0f, Speeding::Slow},
        {"rested", {prey}, Speeding::Slow, 4.0f, Speeding::Fast},
        {"out of breath, a big pig on top", {prey, BigPig(4, {2, 0, 0})}, Speeding::Slow, 1.0f, Speeding::Fast},
    };
    for (const auto& c : cases) {
        // Only the name and the sightings are given here. The speed and its time are set by the
        // next two lines, replacing the temperament's default.
        Situation situation{c.name, c.seen};
        situation.speeding = c.speeding;
        situation.speedingTime = c.seconds;
        EXPECT_EQ(Decide("Bots/Hunter", situation).speeding, c.expected) << c.name;
    }
}

TEST_F(BotDataTest, CowardFleesFromAnyBigPigInView) {
    // The big pig stands 30 units away here, farther than the 19 at which the grazer still goes on
    // eating. Food only 3 units away does not hold the coward back either.
    const struct {
        Situation situation;
        Navigation expected;
    } cases[] = {
        {{"a big pig at the edge of view", {BigPig(1, {0, 0, 30})}}, Navigation::Escaping},
        {{"food and a far big pig", {Food(2, {3, 0, 0}), BigPig(1, {0, 0, 30})}}, Navigation::Escaping},
        {{"only food", {Food(2, {3, 0, 0})}}, Navigation::HuntingFood},
    };
    for (const auto& c : cases) {
        const RuleCheckResult result = Decide("Bots/Coward", c.situation);
        EXPECT_EQ(result.navigation, c.expected) << c.situation.name;
    }
    // With nothing in view the coward walks slowly but stays at Extreme awareness, so its calm
    // does not narrow its watch.
    const RuleCheckResult calm = Decide("Bots/Coward", {"nothing", {}, Navigation::Wandering, 0.5f});
    EXPECT_EQ(calm.speeding, Speeding::Slow);
    EXPECT_EQ(calm.awareness, Awareness::Extreme);
}

namespace {
// Gives each test a resource root of its own, so broken files can be loaded by the usual path
// without touching the shipped data.
class BadBotDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldRoot = engine::Resources::Root();
        // The test's name is part of the folder name, so two tests of this fixture do not share
        // files even when they run at the same time.
        m_dir = std::filesystem::temp_directory_path() /
                ("gobblehog_bots_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(m_dir / "Bots");
        engine::Resources::SetRoot(m_dir);
    }
    void TearDown() override {
        // The root is put back before the folder is deleted, so it does not point at a directory
        // that no longer exists.
        engine::Resources::SetRoot(m_oldRoot);
        std::filesystem::remove_all(m_dir);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line loads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_dir / "Bots" / name) << text; }

    std::filesystem::path m_dir;
    std::filesystem::path m_oldRoot;
};
}  // namespace

TEST_F(BadBotDataTest, AFileThatDoesNotParseFailsAtLoadNamingIt) {
    // The text breaks off in the middle of a rule, so it is not valid JSON and fails in the
    // parser.
    Write("Broken.json", "{ \"rules\": [ { \"name\": ");
    try {
        RuleBase::Load("Bots/Broken");
        FAIL() << "expected an error";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("Broken.json"), std::string::npos) << e.what();
    }
    // This one is valid JSON but holds an unknown distance name. It gets past the parser and fails
    // on the value, so the error must name the element as well as the file.
    Write("BadProgram.json", "{ \"definitions\": [ { \"distance\": \"Nearish\" } ] }");
    try {
        BotDistanceProgram::Load("Bots/BadProgram");
        FAIL() << "expected an error";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("BadProgram.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("definitions[0].distance"), std::string::npos) << e.what();
    }
    // A missing file raises the same error type as a broken one, so a caller needs only one
    // handler.
    EXPECT_THROW(BotTimespanProgram::Load("Bots/Missing"), engine::AssetError);
}

TEST_F(BadBotDataTest, ShortConditionsFailToLoadAndUndefinedValuesFailWhenTheyRun) {
    // The condition on SeeEdibleBot has one expression where its subject needs more.
    Write("Short.json", R"({ "rules": [ { "name": "half a see",
        "conditions": [ { "subject": "SeeEdibleBot", "expressions": [ { "term": "Boolean", "value": 0 } ] } ],
        "instructions": [] } ] })");
    // Here the list is empty, which is too short for AwarenessState as well.
    Write("Empty.json", R"({ "rules": [ { "name": "nothing to test",
        "conditions": [ { "subject": "AwarenessState", "expressions": [] } ], "instructions": [] } ] })");
    // The number of expressions is right, but 6 is not a defined comparison. Loading accepts it,
    // and the mistake shows only when the rule runs.
    Write("Undefined.json", R"({ "rules": [ { "name": "odd comparison",
        "conditions": [ { "subject": "SpeedingState", "expressions": [
            { "term": "Speeding", "comparison": 6, "value": 0 }, { "term": "Timespan", "comparison": "Any" } ] } ],
        "instructions": [] } ] })");
    for (const char* name : {"Short", "Empty"}) {
        try {
            RuleBase::Load(std::string("Bots/") + name);
            ADD_FAILURE() << name << " loaded: a condition that cannot run would fail only mid-match";
        } catch (const engine::AssetError& e) {
            // The message has to lead to the exact list, for example "Short.json:
            // rules[0].conditions[0].expressions: ".
            EXPECT_NE(std::string(e.what()).find(std::string(name) + ".json: rules[0].conditions[0].expressions: "),
                      std::string::npos)
                << e.what();
        }
    }
    // Stands outside any try block, so the test fails if this file is already refused at load.
    auto undefined = RuleBase::Load("Bots/Undefined");

    // A rule base made in code is not checked at load: the engine still refuses it when it runs.
    auto shortRules = std::make_shared<RuleBase>();
    RuleBase::Condition halfASee;
    halfASee.subject = RuleBase::Subject::SeeEdibleBot;
    // One expression, as in Short.json, but built in memory and so never seen by the loader's
    // check.
    halfASee.expressions.resize(1);
    shortRules->rules.push_back({});
    shortRules->rules.back().conditions.push_back(halfASee);

    const BotPrograms programs = TestPrograms();
    FuzzyRuleEngine engine(programs);
    // Empty memory and a default state are enough, because both rules fail on their own form and
    // not on what the bot sees.
    EyeMemory memory;
    BotFuzzyState state;
    // A condition that is too short raises out_of_range, a different type from the one for an
    // undefined comparison below, so the two mistakes can be told apart.
    EXPECT_THROW(engine.RuleCheck(*shortRules, state, memory), std::out_of_range);
    try {
        engine.RuleCheck(*undefined, state, memory);
        FAIL() << "expected an error";
    } catch (const InvalidOperationError& e) {
        // The whole text is compared, so the message must carry the offending number and nothing
        // more.
        EXPECT_STREQ(e.what(), "Undefined Fuzzy Comparison: 6");
    }
}
