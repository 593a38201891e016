/*
 * Builds stripped-down copies of the pig bodies, keeps one at a time active and points a dedicated
 * camera at it. ShowSwine picks the pig, starts its animation, applies its skin and has FrameShown
 * measure it into m_focus and m_radius. Separately, a window's ShowInScreenRect call sets the
 * viewport and stamps m_viewFrame. LateUpdate joins the two: only with a pig shown and a fresh
 * stamp is the camera on and placed.
 */
#include "progression/renderings.h"

#include "engine/assets/config_reader.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "progression/body_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace {

// What a preview keeps of a pig body: its look. Colliders, the navigation agent, the eater and
// its sounds would make the preview a second player far below the field.
constexpr std::string_view kLookComponents[] = {"Model", "BodyView", "Animator"};
constexpr int kPreferredLayer = 22;
// The pig faces +z; a three-quarter view shows its face and its walking legs.
constexpr float kBaseYawDegrees = 35.0f;
constexpr float kCameraPitchDegrees = 14.0f;
// Room around the pig for the hops of the dance and the sway.
constexpr float kFrameMargin = 0.92f;

// An existing layer of that name wins, then layer 22 if it is unnamed, then the lowest unnamed
// layer from 8 up. Defining the name on the chosen layer lets a later call find the same one
// instead of claiming another.
int MenuLayer() {
    if (const int layer = engine::Layers::NameToLayer(Renderings::kLayerName); layer >= 0) return layer;
    if (engine::Layers::LayerToName(kPreferredLayer).empty()) {
        engine::Layers::Define(kPreferredLayer, Renderings::kLayerName);
        return kPreferredLayer;
    }
    for (int i = 8; i < engine::Layers::kCount; ++i)
        if (engine::Layers::LayerToName(i).empty()) {
            engine::Layers::Define(i, Renderings::kLayerName);
            return i;
        }
    return kPreferredLayer;  // every layer named: share one rather than see nothing
}

// Works on a copy, so the body's own JSON stays as it was. Components are filtered by type in
// their original order; an entry without a type reads as an empty string and is dropped.
nlohmann::json LookOnly(const nlohmann::json& body, int layer) {
    nlohmann::json look = body;
    // The filter below reads only the root's component list, so child objects go as a whole;
    // otherwise their components would come along unfiltered.
    look.erase("children");
    if (auto it = look.find("components"); it != look.end() && it->is_array()) {
        nlohmann::json kept = nlohmann::json::array();
        for (const nlohmann::json& c : *it) {
            const std::string type = c.value("type", "");
            if (std::find(std::begin(kLookComponents), std::end(kLookComponents), type) != std::end(kLookComponents))
                kept.push_back(c);
        }
        *it = std::move(kept);
    }
    look["layer"] = layer;
    look["active"] = true;
    look["position"] = {0, 0, 0};
    look["rotation"] = {0, kBaseYawDegrees, 0};
    return look;
}

}  // namespace

Renderings* Renderings::Instance() {
    static engine::Ref<Renderings> cached;
    // A reference that is gone or about to be destroyed is looked up again, and a null result is
    // not final: the next call searches anew.
    if (Renderings* live = cached.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    cached = scene ? scene->FindObjectOfType<Renderings>() : nullptr;
    return cached.Get();
}

void Renderings::Awake() {
    // The layer has to be settled first: both the camera mask and the JSON the pigs are built from
    // use it.
    m_layer = MenuLayer();
    if (engine::Camera* camera = menuCamera.Get()) {
        camera->cullingMask = 1u << static_cast<unsigned>(m_layer);
        camera->gameObject().layer = m_layer;
        SetCameraOn(false);
    }
    BuildSwines();
}

void Renderings::Start() { Fill(); }

void Renderings::BuildSwines() {
    if (!swineObjects.empty()) return;
    for (std::size_t i = 0; i < swineTemplates.size(); ++i) {
        const engine::PrefabPtr body = swineTemplates[i].Get();
        if (!body) continue;
        const engine::PrefabPtr look =
            engine::Prefabs::FromJson(body->path() + " (menu preview)", LookOnly(body->json(), m_layer));
        engine::GameObject& pig = engine::Instantiate(*look, &transform());
        pig.name = "MenuPig_" + std::to_string(i);
        // Built awake so its model parts exist; shown only when asked for.
        pig.SetActive(false);
        swineObjects.emplace_back(pig);
    }
}

// Runs once, from Start or from an earlier ShowSwine, whichever comes first. A pig without an
// animator or body view still adds an empty entry, so that one index fits swineObjects, animators
// and bodyViews alike.
void Renderings::Fill() {
    if (m_filled) return;
    m_filled = true;
    animators.clear();
    bodyViews.clear();
    for (const engine::Ref<engine::GameObject>& pig : swineObjects) {
        engine::Animator* animator = pig ? pig->GetComponentInChildren<engine::Animator>(true) : nullptr;
        // The menus keep game time stopped; the preview moves in real time.
        if (animator) animator->unscaledTime = true;
        animators.emplace_back(animator);
        bodyViews.emplace_back(pig ? pig->GetComponentInChildren<BodyView>(true) : nullptr);
    }
    animatorHashDictionary = {{State::Walk, walkAnimName}, {State::Dance, winAnimName}, {State::Regret, regretAnimName}};
}

void Renderings::ShowSwine(std::int32_t index, std::int32_t skin, State state) {
    Fill();
    if (swineObjects.empty()) return;
    // With five pigs, 9 becomes 4 and -2 becomes 0. The empty list is ruled out above, as it would
    // make the upper bound -1.
    index = std::clamp(index, 0, static_cast<std::int32_t>(swineObjects.size()) - 1);
    for (std::size_t i = 0; i < swineObjects.size(); ++i)
        if (engine::GameObject* pig = swineObjects[i].Get(); pig && static_cast<std::int32_t>(i) != index)
            pig->SetActive(false);
    engine::GameObject* pig = swineObjects[static_cast<std::size_t>(index)].Get();
    if (!pig) return;
    pig->SetActive(true);
    m_shown = index;
    if (engine::Animator* animator = animators[static_cast<std::size_t>(index)].Get()) {
        animator->Play(animatorHashDictionary[state]);
        // A pig left walking by an earlier showing would bob through its dance.
        if (state != State::Walk) animator->SetFloat("walk_blend", 0.0f);
    }
    if (BodyView* view = bodyViews[static_cast<std::size_t>(index)].Get()) {
        view->currentSkinIndex = skin;
        view->ApplyCurrentSkin();
    }
    // Measured only once the pig is active and dressed, so that the box is taken from the look on
    // screen.
    FrameShown();
}

void Renderings::ShowSwine(std::int32_t index, std::int32_t skin, State state, bool needAnim) {
    if (!swineObjects.empty()) index = std::clamp(index, 0, static_cast<std::int32_t>(swineObjects.size()) - 1);
    ShowSwine(index, skin, state);
    if (state != State::Walk || !needAnim || m_shown < 0) return;
    if (engine::Animator* animator = animators[static_cast<std::size_t>(m_shown)].Get())
        animator->SetFloat("walk_blend", 1.0f);
}

void Renderings::HideAllSwines() {
    for (const engine::Ref<engine::GameObject>& pig : swineObjects)
        if (engine::GameObject* p = pig.Get()) p->SetActive(false);
    m_shown = -1;
    SetCameraOn(false);
}

// Turns pixels into viewport fractions from 0 to 1. Each edge is clamped by itself, so a rect
// partly off screen is cut, not shifted: on a screen 1000 wide, x -100 with width 400 covers 0 to
// 0.3.
void Renderings::ShowInScreenRect(const engine::Rect& pixels) {
    m_viewFrame = engine::Time::frameCount();
    engine::Camera* camera = menuCamera.Get();
    if (!camera) return;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const float x0 = std::clamp(pixels.x / w, 0.0f, 1.0f), y0 = std::clamp(pixels.y / h, 0.0f, 1.0f);
    const float x1 = std::clamp((pixels.x + pixels.width) / w, 0.0f, 1.0f);
    const float y1 = std::clamp((pixels.y + pixels.height) / h, 0.0f, 1.0f);
    camera->rect = {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

void Renderings::FrameShown() {
    engine::GameObject* pig = m_shown >= 0 ? swineObjects[static_cast<std::size_t>(m_shown)].Get() : nullptr;
    if (!pig) return;
    // Measured at rest, facing its three-quarter view, so the framing does not breathe with the sway.
    pig->transform().SetLocalEulerAngles({0.0f, kBaseYawDegrees, 0.0f});
    bool any = false;
    engine::Bounds box;
    for (engine::MeshRenderer* r : pig->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->mesh) continue;
        const engine::Bounds b = engine::TransformBounds(r->transform().localToWorldMatrix(), r->mesh->bounds());
        if (!any) box = b; else box.Encapsulate(b);
        any = true;
    }
    if (!any) box = engine::Bounds(pig->transform().position(), engine::Vector3(1.0f));
    // Kept relative to this object, so LateUpdate can follow if it moves. The radius is the box's
    // half diagonal: extents of 3, 4 and 0 give 5.
    m_focus = transform().InverseTransformPoint(box.center);
    m_radius = std::max(glm::length(box.extents), 0.05f);
}

void Renderings::Update() {
    if (m_shown < 0) return;
    engine::GameObject* pig = swineObjects[static_cast<std::size_t>(m_shown)].Get();
    if (!pig) return;
    m_swayTime += engine::Time::unscaledDeltaTime();
    // One full sine per swayPeriod: with the defaults, yaw starts at 35 degrees, reaches 63 after
    // 1.75 seconds and 7 after 5.25.
    const float phase = 2.0f * std::numbers::pi_v<float> * m_swayTime / std::max(swayPeriod, 0.1f);
    pig->transform().SetLocalEulerAngles({0.0f, kBaseYawDegrees + swayDegrees * std::sin(phase), 0.0f});
}

void Renderings::LateUpdate() {
    // One frame of slack: the window that asks may come after this in the frame's order.
    const bool asked = engine::Time::frameCount() - m_viewFrame <= 1;
    // A call in frame 100 keeps the camera on through frame 101 and lets it go off in 102.
    // m_viewFrame starts at -1000, so the camera stays off until the first call.
    const bool visible = m_shown >= 0 && asked;
    SetCameraOn(visible);
    engine::Camera* camera = menuCamera.Get();
    if (!visible || !camera) return;
    // Fit the pig's sphere into the narrower of the two view angles, whatever shape the rect has.
    const float halfVertical = glm::radians(camera->fieldOfView) * 0.5f;
    // The aspect scales the tangent, not the angle: a vertical field of 60 degrees at aspect 0.5
    // gives atan(0.577 * 0.5), about 16 degrees to each side, so the width decides.
    const float halfHorizontal = std::atan(std::tan(halfVertical) * camera->aspect());
    const float half = std::min(halfVertical, halfHorizontal);
    // Radius 1 with a half angle of 30 degrees gives 0.92 / 0.5 = 1.84. The floor on the sine
    // keeps a very narrow view from sending the camera away without limit.
    const float distance = m_radius * kFrameMargin / std::max(std::sin(half), 0.05f);
    const float pitch = glm::radians(kCameraPitchDegrees);
    const engine::Vector3 offset(0.0f, std::sin(pitch) * distance, std::cos(pitch) * distance);
    const engine::Vector3 focus = transform().TransformPoint(m_focus);
    camera->transform().SetPosition(focus + offset);
    camera->transform().LookAt(focus);
    // Three radii either side of the focus keep moving limbs from being clipped. A perspective
    // near plane must stay above zero, hence the floor when the camera is close.
    camera->nearClipPlane = std::max(distance - m_radius * 3.0f, 0.05f);
    camera->farClipPlane = distance + m_radius * 3.0f;
}

void Renderings::SetCameraOn(bool on) {
    if (engine::Camera* camera = menuCamera.Get(); camera && camera->enabled() != on) camera->SetEnabled(on);
}

// The lower limit of 0.1 on swayPeriod matches the floor Update divides by, which still guards a
// value set from code.
void Renderings::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    r.Field("swineTemplates", swineTemplates);
    ctx.Reference(r, "menuCamera", menuCamera);
    r.Field("walkAnimName", walkAnimName);
    r.Field("regretAnimName", regretAnimName);
    r.Field("winAnimName", winAnimName);
    r.Field("swayDegrees", swayDegrees, 0.0f, 180.0f);
    r.Field("swayPeriod", swayPeriod, 0.1f, 600.0f);
}
