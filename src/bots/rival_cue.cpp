/*
 * Builds two ground marks under a rival and shows at most one of them, according to which pig fits
 * in the other. Attach creates the holder object, fills in its fields and calls Build, which makes
 * both marks once and hides them. From then on LateUpdate judges the pair each frame, and Show
 * switches the objects only when the verdict changes. Judge keeps no state and can be called on
 * its own.
 */
#include "bots/rival_cue.h"

#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "match/food_consumer.h"

#include <cmath>
#include <numbers>

namespace {

// Ten dashes stand 36 degrees apart, an arc of about 0.63 radius; at 0.34 radius long, they leave
// gaps of about 0.29.
constexpr int kEdibleDashes = 10;
constexpr int kDangerSpikes = 9;
// Sixteen segments stand 22.5 degrees apart, an arc of about 0.39 radius, which their length of
// 0.46 radius covers with some overlap.
constexpr int kDangerSegments = 16;
constexpr float kLift = 0.04f;  // above the ground, so the mark never fights it for depth
// A calm green-white for "eat it", a hot red-orange for "run": also far apart in lightness.
const engine::Color kEdibleColour{0.80f, 1.00f, 0.70f, 1.0f};
const engine::Color kDangerColour{1.00f, 0.25f, 0.12f, 1.0f};

// Makes one primitive of a mark. It is unlit so that its colour does not change with the scene's
// light.
engine::MeshRenderer& Part(engine::Scene& scene, engine::Transform& parent, engine::PrimitiveType shape,
                           const engine::Color& colour, const char* name) {
    engine::GameObject& part = scene.CreateGameObject(name, &parent);
    auto& renderer = part.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::Primitives::Get(shape);
    renderer.material.color = colour;
    renderer.material.unlit = true;
    renderer.castShadows = false;
    return renderer;
}

}  // namespace

RivalCueState RivalCue::Judge(const FoodConsumer* player, const FoodConsumer* rival) {
    // Either pig may be absent, and then there is nothing to compare and no mark.
    if (!player || !rival) return RivalCueState::None;
    if (player->Fits(*rival)) return RivalCueState::Edible;
    if (rival->Fits(*player)) return RivalCueState::Dangerous;
    return RivalCueState::None;
}

RivalCue& RivalCue::Attach(engine::GameObject& body, FoodConsumer& rivalFood, FoodConsumer* playerFood, float radius) {
    engine::GameObject& holder = body.scene().CreateGameObject("RivalCue", &body.transform());
    RivalCue& cue = holder.AddComponent<RivalCue>();
    // The fields must be set before Build, which reads the radius into every part's position and
    // size. Changing the radius later does not reshape the marks.
    cue.rival = &rivalFood;
    cue.player = playerFood;
    cue.radius = radius;
    cue.Build();
    return cue;
}

void RivalCue::Build() {
    if (m_built) return;
    m_built = true;
    engine::Scene& s = scene();
    const float tau = 2.0f * std::numbers::pi_v<float>;

    engine::GameObject& edible = s.CreateGameObject("Edible", &transform());
    for (int i = 0; i < kEdibleDashes; ++i) {
        const float a = tau * static_cast<float>(i) / kEdibleDashes;
        engine::Transform& dash = Part(s, edible.transform(), engine::PrimitiveType::Box, kEdibleColour, "Dash").transform();
        dash.SetLocalPosition({radius * std::cos(a), kLift, radius * std::sin(a)});
        // The position runs from +x towards +z as the angle grows, while a positive yaw turns +x
        // towards -z, hence the minus sign. Local x then points outward and local z along the
        // ring.
        dash.SetLocalRotation(engine::EulerDegrees(0.0f, -glm::degrees(a), 0.0f));
        // Short tangential dashes with gaps between them: an open, friendly ring.
        dash.SetLocalScale({0.12f * radius, 0.02f, 0.34f * radius});
    }
    engine::GameObject& danger = s.CreateGameObject("Dangerous", &transform());
    // A closed ring: segments long enough to overlap, unlike the edible mark's gaps.
    for (int i = 0; i < kDangerSegments; ++i) {
        const float a = tau * static_cast<float>(i) / kDangerSegments;
        engine::Transform& segment = Part(s, danger.transform(), engine::PrimitiveType::Box, kDangerColour, "Rim").transform();
        segment.SetLocalPosition({radius * std::cos(a), kLift, radius * std::sin(a)});
        segment.SetLocalRotation(engine::EulerDegrees(0.0f, -glm::degrees(a), 0.0f));
        segment.SetLocalScale({0.12f * radius, 0.02f, 0.46f * radius});
    }
    for (int i = 0; i < kDangerSpikes; ++i) {
        const float a = tau * static_cast<float>(i) / kDangerSpikes;
        engine::Transform& spike = Part(s, danger.transform(), engine::PrimitiveType::Cone, kDangerColour, "Spike").transform();
        // The right-hand rotation acts first: -90 degrees about z tips local up onto +x, and the
        // yaw then swings it out to the spike's own angle.
        spike.SetLocalPosition({radius * 1.12f * std::cos(a), kLift, radius * 1.12f * std::sin(a)});
        // The cone's tip points along its local up; laid flat, pointing away from the pig.
        spike.SetLocalRotation(engine::EulerDegrees(0.0f, -glm::degrees(a), 0.0f) * engine::EulerDegrees(0.0f, 0.0f, -90.0f));
        spike.SetLocalScale({0.30f * radius, 0.34f * radius, 0.05f});
    }
    m_edible = &edible;
    m_dangerous = &danger;
    // Hidden to agree with the initial state None: Show(None) would return early and leave both
    // marks visible.
    edible.SetActive(false);
    danger.SetActive(false);
}

void RivalCue::Show(RivalCueState state) {
    if (state == m_state) return;
    m_state = state;
    if (engine::GameObject* e = m_edible.Get()) e->SetActive(state == RivalCueState::Edible);
    if (engine::GameObject* d = m_dangerous.Get()) d->SetActive(state == RivalCueState::Dangerous);
}

void RivalCue::LateUpdate() {
    Show(Judge(player.Get(), rival.Get()));
    if (m_state == RivalCueState::Dangerous) {
        if (engine::GameObject* d = m_dangerous.Get()) {
            // The scale swings between 0.92 and 1.08, about once a second (2 pi / 6). It is set
            // afresh from the clock, so nothing accumulates, and height stays at 1 so the lift
            // above the ground does not change.
            const float pulse = 1.0f + 0.08f * std::sin(engine::Time::time() * 6.0f);
            d->transform().SetLocalScale({pulse, 1.0f, pulse});
        }
    }
}
