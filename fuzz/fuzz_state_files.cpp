// The state files (daily quests, achievements): any file loads as a record or as nothing, never
// fails, and a record that loads saves and loads back equal.
#include "core/data_saver.h"
#include "fuzz_support.h"

#include <map>
#include <optional>
#include <vector>

namespace {
enum class Kind : std::int32_t { First = 0, Last = 9 };

struct Step {
    int amount = 0;
    float share = 0.0f;
    void Serialize(DataArchive& a) {
        a.Field("amount", amount);
        a.Field("share", share);
    }
    bool operator==(const Step&) const = default;
};

// Every kind of field the state records use.
struct State {
    std::string title;
    int progress = 0;
    std::int64_t stamp = 0;
    bool done = false;
    double ratio = 0.0;
    Kind kind = Kind::First;
    std::vector<Step> steps;
    std::optional<int> best;
    std::vector<std::vector<int>> grid;
    void Serialize(DataArchive& a) {
        a.Field("title", title);
        a.Field("progress", progress);
        a.Field("stamp", stamp);
        a.Field("done", done);
        a.Field("ratio", ratio);
        a.Field("kind", kind);
        a.Field("steps", steps);
        a.Field("best", best);
        a.Field("grid", grid);
    }
    bool operator==(const State&) const = default;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = DataSaver::PathOf("gameData");
    // A fresh folder each time: every bad input leaves a set-aside copy behind.
    std::error_code ec;
    std::filesystem::remove_all(file.parent_path(), ec);
    std::filesystem::create_directories(file.parent_path());
    fuzz::WriteFile(file, data, size);
    const std::optional<State> loaded = DataSaver::LoadData<State>("gameData");
    if (!loaded) return 0;
    DataSaver::SaveData(*loaded, "gameData");
    const std::optional<State> again = DataSaver::LoadData<State>("gameData");
    if (!again || !(*again == *loaded)) std::abort();
    return 0;
}
