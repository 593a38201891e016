/*
 * Gives each bot a name and a random colour when it starts, and keeps its label turned to the
 * camera. Start asks NextName, which goes through TextSource to get the table and, on the first
 * call, the shuffled order. The order and the position in it are static, so all bots draw from one
 * sequence that carries on across scenes.
 */
#include "bots/bot_nickname.h"

#include "bots/bot_name_label.h"
#include "engine/assets/prefab.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "localisation/k_text_source.h"
#include "movement/player_camera.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Splits the hue circle into six sectors, with f the position inside one. Hue 0.5 at full
// saturation gives h = 3, sector 3 and f = 0, hence (0, 1, 1), cyan.
engine::Color ColorFromHueSaturation(float hue, float saturation) {
    const float h = std::clamp(hue, 0.0f, 1.0f) * 6.0f;
    const float s = std::clamp(saturation, 0.0f, 1.0f);
    // Hue 1 gives h = 6, which the cap keeps in sector 5 with f = 1, the same red as hue 0.
    const int sector = std::min(5, static_cast<int>(std::floor(h)));
    const float f = h - static_cast<float>(sector);
    const float p = 1.0f - s, q = 1.0f - s * f, t = 1.0f - s * (1.0f - f);
    switch (sector) {
        case 0:
            return {1.0f, t, p};
        case 1:
            return {q, 1.0f, p};
        case 2:
            return {p, 1.0f, t};
        case 3:
            return {p, q, 1.0f};
        case 4:
            return {t, p, 1.0f};
        default:
            return {1.0f, p, q};
    }
}

KTools::KTextSource* BotNickname::TextSource() {
    if (KTools::KTextSource* source = m_source.Get(); source && !source->isDestroyPending()) return source;
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) return nullptr;
    engine::GameObject& holder = scene->CreateGameObject(SOURCE_OBJECT_NAME);
    auto& source = holder.AddComponent<KTools::KTextSource>();
    // The resource and the language setting must be in place before Init runs.
    source.resource = SOURCE_RESOURCE;
    source.runtimeLanguageDefinition = true;
    source.Init();
    m_source = &source;
    if (!s_shuffled) {
        // Sort the positions by a random key each: a shuffle with the game's one generator.
        std::vector<std::pair<float, std::int32_t>> keyed;
        for (std::int32_t i = 0; i < source.KeysTotal(); ++i) keyed.emplace_back(engine::Random::Value(), i);
        // Keys 0.7, 0.2 and 0.5 for positions 0, 1 and 2 give the order 1, 2, 0; equal keys keep
        // table order.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        indicesShuffled.clear();
        for (const auto& entry : keyed) indicesShuffled.push_back(entry.second);
        lastUsedIndex = 0;
        s_shuffled = true;
    }
    return &source;
}

std::string BotNickname::NextName() {
    // This call must come first, because it fills indicesShuffled.
    KTools::KTextSource* source = TextSource();
    if (!source || indicesShuffled.empty()) return {};
    if (lastUsedIndex < 0 || lastUsedIndex >= static_cast<std::int32_t>(indicesShuffled.size())) lastUsedIndex = 0;
    const std::int32_t position = indicesShuffled[static_cast<std::size_t>(lastUsedIndex)];
    // Despite its name, the index points at the next entry to deal. With three names it runs 0, 1,
    // 2, 0; the empty check above keeps the modulo from dividing by zero.
    lastUsedIndex = (lastUsedIndex + 1) % static_cast<std::int32_t>(indicesShuffled.size());
    return source->GetLocalText(position);
}

void BotNickname::ResetForTesting() {
    m_source = nullptr;
    indicesShuffled.clear();
    lastUsedIndex = 0;
    s_shuffled = false;
}

void BotNickname::Start() {
    NickName = NextName();
    // Separate statements fix the order of the two draws, which function arguments would leave
    // unspecified.
    const float hue = engine::Random::Value();
    const float saturation = engine::Random::Value();
    NickColor = ColorFromHueSaturation(hue, saturation);
    if (BotNameLabel* label = nicknameLabel.Get()) label->Show(NickName, NickColor);
}

void BotNickname::LateUpdate() {
    BotNameLabel* label = nicknameLabel.Get();
    if (!label) return;
    if (PlayerCamera* camera = PlayerCamera::Instance(); camera && camera->CameraTr())
        label->transform().SetRotation(camera->CameraRotation());
}

void BotNickname::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "nicknameLabel", nicknameLabel);
}
