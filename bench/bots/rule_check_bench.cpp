// The cost of one bot decision check: a scan of 100 seen objects into the eye memory, then the
// whole rule base (the shipped temperaments) with filtering, marking and resolution. 30 bots
// take turns, as they do in a match.
#include "bots/bot_temperament.h"
#include "bots/defuzzifier.h"
#include "bots/fuzzy_rule_engine.h"
#include "engine/assets/resources.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <memory>
#include <random>
#include <vector>

namespace {
constexpr int kBots = 30;
constexpr int kObjectsInView = 100;

struct Bot {
    std::shared_ptr<const RuleBase> ruleBase;
    BotPrograms programs;
    std::unique_ptr<FuzzyRuleEngine> engine;
    EyeMemory memory;
    BotFuzzyState state;
    std::vector<Sighting> seen;
    float radius = 20.0f;
    int mass = 100;
};

std::vector<std::unique_ptr<Bot>> MakeBots() {
    engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
    const char* temperaments[] = {"Bots/Grazer", "Bots/Hunter", "Bots/Coward"};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    std::uniform_int_distribution<int> kind(0, 9);
    std::vector<std::unique_ptr<Bot>> bots;
    for (int b = 0; b < kBots; ++b) {
        auto bot = std::make_unique<Bot>();
        auto temperament = BotTemperament::Load(temperaments[b % 3]);
        bot->ruleBase = temperament->LoadRuleBase();
        bot->programs = temperament->LoadPrograms();
        bot->engine = std::make_unique<FuzzyRuleEngine>(bot->programs);
        bot->state.awareness = temperament->defaultAwareness;
        bot->state.speeding = temperament->defaultSpeeding;
        bot->state.navigation = temperament->defaultNavigation;
        bot->radius = Defuzzifier::FromAwareness(bot->state.awareness, *bot->programs.awarenessProgram);
        for (int i = 0; i < kObjectsInView; ++i) {
            Sighting s;
            // Distinct made-up keys; the memory only hashes and compares them.
            s.collider = std::bit_cast<engine::Ref<engine::Collider>>(
                engine::ObjectHandle{static_cast<std::uint32_t>(b * 1000 + i + 1), 1});
            const int k = kind(random);  // mostly food, some pigs of both sizes
            s.subject = k < 7   ? EyeSubject{EyeSubjectKind::FoodObject, 10, false}
                        : k < 9 ? EyeSubject{EyeSubjectKind::Bot, 50, true}
                                : EyeSubject{EyeSubjectKind::Bot, 300, true};
            s.position = engine::Vector3(coordinate(random), 0.0f, coordinate(random)) * bot->radius * 0.7f;
            s.closestPoint = s.position;
            bot->seen.push_back(s);
        }
        bot->memory.Update(bot->seen, engine::Vector3(0.0f), bot->radius, 0.0f, bot->mass, false);
        bots.push_back(std::move(bot));
    }
    return bots;
}

void RunCheck(Bot& bot, float checkPeriod) {
    bot.state.awarenessTime += checkPeriod;
    bot.state.speedingTime += checkPeriod;
    bot.state.navigationTime += checkPeriod;
    bot.memory.Update(bot.seen, engine::Vector3(0.0f), bot.radius, checkPeriod, bot.mass, false);
    RuleCheckResult result = bot.engine->RuleCheck(*bot.ruleBase, bot.state, bot.memory);
    if (result.navigation && *result.navigation != bot.state.navigation) {
        bot.state.navigation = *result.navigation;
        bot.state.navigationTime = 0.0f;
    }
    benchmark::DoNotOptimize(result.effectivePositions.data());
}

/// Time per iteration = one bot's check (scan of 100 objects + rule check).
void BM_RuleCheckPerBot(benchmark::State& state) {
    auto bots = MakeBots();
    std::size_t next = 0;
    for (auto _ : state) {
        RunCheck(*bots[next], 0.5f);
        next = (next + 1) % bots.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RuleCheckPerBot)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

/// Time per iteration = all 30 bots checking once (a whole check period's work).
void BM_RuleCheckAllBots(benchmark::State& state) {
    auto bots = MakeBots();
    for (auto _ : state)
        for (auto& bot : bots) RunCheck(*bot, 0.5f);
    state.SetItemsProcessed(state.iterations() * kBots);
}
BENCHMARK(BM_RuleCheckAllBots)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
