// Text tables (XML): the input is loaded as a table in each language and every entry is read.
#include "engine/scene/scene.h"
#include "fuzz_support.h"
#include "localisation/k_text_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteResource("Texts", ".xml", data, size);
    static engine::Scene scene;
    scene.MakeActive();
    engine::GameObject& go = scene.CreateGameObject("Texts");
    go.SetActive(false);
    auto& table = go.AddComponent<KTools::KTextSource>();
    table.resource = path;
    table.runtimeLanguageDefinition = false;
    for (const char* language : {"EN", "RU", "JP", "XX", ""}) {
        table.language = language;
        table.Init(true);
        for (int i = -1; i <= table.KeysTotal(); ++i) table.GetLocalText(i);
        for (const auto& [key, text] : table.dictionary()) table.GetLocalText(key);
        table.GetLocalText("missing", {"a", "b"});
    }
    scene.DestroyImmediate(go);
    return 0;
}
