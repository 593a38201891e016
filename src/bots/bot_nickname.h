#pragma once
// Every bot's name and colour. Names are dealt from the "Nicknames" text table in a random order
// drawn once per run, so no name repeats before every name has been given out once.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KTools {
class KTextSource;
}
namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine
class BotNameLabel;

class BotNickname final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "BotNickname";
    static constexpr const char* SOURCE_OBJECT_NAME = "Auto_TextSourceNicknames";
    static constexpr const char* SOURCE_RESOURCE = "Nicknames";

    static inline engine::Ref<KTools::KTextSource> m_source;
    static inline std::vector<std::int32_t> indicesShuffled;
    static inline std::int32_t lastUsedIndex = 0;

    engine::Ref<BotNameLabel> nicknameLabel;
    std::string NickName;
    engine::Color NickColor{1.0f, 1.0f, 1.0f, 1.0f};

    /// The nickname table, loaded in the device's language on first use (and again in a new scene);
    /// the permutation is drawn only once per run. nullptr without an active scene.
    static KTools::KTextSource* TextSource();
    /// The next name of the permutation; "" when the table is empty.
    static std::string NextName();
    /// Forgets the table and the permutation (tests).
    static void ResetForTesting();

    void Start() override;
    void LateUpdate() override;

    /// Reference "nicknameLabel".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    static inline bool s_shuffled = false;
};

/// Hue and saturation in [0, 1] to a colour of value and alpha 1.
engine::Color ColorFromHueSaturation(float hue, float saturation);
