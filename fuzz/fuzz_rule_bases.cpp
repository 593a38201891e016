// Rule bases and the five programs: the input is loaded as each of them; a rule base that loads
// is then run by the rule engine against the game's own programs and a few bot states.
#include "bots/bot_programs.h"
#include "bots/eye_memory.h"
#include "bots/fuzzy_rule_engine.h"
#include "bots/invalid_operation_error.h"
#include "bots/rule_base.h"
#include "engine/assets/config_reader.h"
#include "fuzz_support.h"

#include <stdexcept>

namespace {
const BotPrograms& GamePrograms() {
    static const BotPrograms programs = [] {
        fuzz::Root();
        engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
        BotPrograms p;
        p.timespanProgram = BotTimespanProgram::Load("Bots/Common/TimespanProgram");
        p.distanceProgram = BotDistanceProgram::Load("Bots/Common/DistanceProgram");
        p.opinionProgram = BotOpinionProgram::Load("Bots/Common/OpinionProgram");
        p.awarenessProgram = BotAwarenessProgram::Load("Bots/Common/AwarenessProgram");
        p.speedingProgram = BotSpeedingProgram::Load("Bots/Common/SpeedingProgram");
        return p;
    }();
    return programs;
}

template <class Program>
void LoadProgram(const std::string& path) {
    try {
        Program::Load(path);
    } catch (const engine::AssetError&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const BotPrograms& programs = GamePrograms();
    const std::string path = fuzz::WriteResource("RuleBase", ".json", data, size);
    LoadProgram<BotTimespanProgram>(path);
    LoadProgram<BotDistanceProgram>(path);
    LoadProgram<BotOpinionProgram>(path);
    LoadProgram<BotAwarenessProgram>(path);
    LoadProgram<BotSpeedingProgram>(path);
    std::shared_ptr<const RuleBase> rules;
    try {
        rules = RuleBase::Load(path);
    } catch (const engine::AssetError&) {
        return 0;
    }
    const FuzzyRuleEngine engine(programs);
    EyeMemory memory;
    for (int i = 0; i < 3; ++i) {
        BotFuzzyState state;
        state.awareness = static_cast<FuzzyTerms::Awareness>(i);
        state.awarenessTime = 2.5f * static_cast<float>(i);
        try {
            engine.RuleCheck(*rules, state, memory);
        } catch (const InvalidOperationError&) {
            // An undefined comparison or truth value fails when it runs, as the engine documents.
        }
    }
    return 0;
}
