#pragma once
// The pig shown in the menus: one preview pig per growth stage, kept far from the play field on a
// layer of their own, seen by a camera that sees only that layer and draws over the UI, so the
// pig stands in front of the menu backdrop. Only one pig is shown at a time; the menu window that
// shows it tells, every frame it is on top, where on screen the pig goes (ShowInScreenRect), and
// the camera draws only while someone does, so a screen opened over the menu hides the pig.
//
//   { "name": "MenuPigs", "position": [0, -2000, 0], "components": [ { "type": "Renderings",
//       "swineTemplates": ["Prefabs/Player/PigBody_0", ...], "menuCamera": "MenuCamera:Camera" } ],
//     "children": [ { "name": "MenuCamera", "components": [ { "type": "Camera", "drawOverUi": true, ... } ] } ] }
//
// The pigs are the match's pig bodies with only their look kept (model, skins, animator): a
// preview must not be a physics body, a navigation agent or an eater.
#include "engine/assets/prefab.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Camera;
class ConfigReader;
class GameObject;
class TemplateContext;
}  // namespace engine

class BodyView;

class Renderings final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Renderings";
    static constexpr const char* kLayerName = "MenuPreview";

    enum class State : int { Walk = 0, Dance = 1, Regret = 2 };

    std::vector<engine::Ref<engine::GameObject>> swineObjects;
    std::vector<engine::Ref<engine::Animator>> animators;
    std::vector<engine::Ref<BodyView>> bodyViews;
    /// The animator state each State plays.
    std::map<State, std::string> animatorHashDictionary;
    std::string walkAnimName = "Walk";
    std::string regretAnimName = "Regret";
    std::string winAnimName = "Dance";

    /// Pig bodies, one per growth stage in level order (their look is copied into swineObjects).
    std::vector<engine::PrefabRef> swineTemplates;
    engine::Ref<engine::Camera> menuCamera;
    /// Turntable: the pig sways this many degrees either side of its three-quarter view.
    float swayDegrees = 28.0f;
    /// Seconds per sway, back and forth.
    float swayPeriod = 7.0f;

    /// The scene's Renderings, looked up on first use (and again once destroyed); nullptr when none.
    static Renderings* Instance();

    /// Shows only stage `index` (clamped to the stages), plays the state's animation from its
    /// start and dresses it in `skin` (a skin the body does not have leaves its look).
    void ShowSwine(std::int32_t index, std::int32_t skin, State state);
    /// As above; Walk with needAnim also sets the walk layer ("walk_blend") to full.
    void ShowSwine(std::int32_t index, std::int32_t skin, State state, bool needAnim);
    void HideAllSwines();
    /// The stage shown, or -1.
    std::int32_t ShownIndex() const { return m_shown; }

    /// Where the pig is drawn this frame, in screen pixels (origin bottom-left). The window showing
    /// the pig calls it every frame it is on top; a frame without a call hides the camera.
    void ShowInScreenRect(const engine::Rect& pixels);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    /// Fields: swineTemplates, menuCamera, walkAnimName, regretAnimName, winAnimName, swayDegrees,
    /// swayPeriod.
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void BuildSwines();
    void Fill();
    void FrameShown();
    void SetCameraOn(bool on);

    bool m_filled = false;
    std::int32_t m_shown = -1;
    int m_layer = -1;
    int m_viewFrame = -1000;
    float m_swayTime = 0.0f;
    /// Centre and radius of the shown pig's look at rest, in its parent's space.
    engine::Vector3 m_focus{0.0f};
    float m_radius = 1.0f;
};
