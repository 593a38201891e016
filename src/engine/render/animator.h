#pragma once
// Named states with parameters and procedural motions, applied to the named parts of a model.
//
// Parameters (float, int, bool, trigger) are made on first use. A transition fires when its
// trigger is set (the trigger is then consumed) or its bool parameter has the wanted value;
// "from" empty means from any state. A state with a duration moves on to its "next" state.
//
// Motions: "walk" is a layer under every state, weighted by the float "walk_blend" (0..1) at
// the pace of "walk_speed" (1 = normal): the body bobs and the legs swing. "win" hops and turns,
// "dance" sways and hops, "regret" shakes the head and droops, "loop" pulses the object's scale
// (the UI attention loop), "idle" breathes. Without states in its template an animator has
// Idle, Walk, Win, Dance, Regret and Loop, each entered by the trigger of the same name.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class ConfigReader;
class TemplateContext;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// Whether the parts' poses are written when nothing draws the scene (a headless run).
enum class AnimatorCullingMode {
    AlwaysAnimate,
    /// States, parameters and the walk phase still advance and the object's own pulse is still
    /// applied, but the parts keep their poses while nothing draws; a drawn frame shows the pose
    /// it would have anyway, as each frame's pose is made from the rest pose. Only for animators
    /// whose parts nothing but the renderer reads.
    CullUpdateTransforms,
};

class Animator final : public Behaviour {
public:
    static constexpr const char* kTypeName = "Animator";

    struct State {
        std::string name;
        std::string motion;  // walk, idle, win, dance, regret, loop, or empty for none
        float speed = 1.0f;
        /// Seconds before moving on to `next` (0: stays).
        float duration = 0.0f;
        std::string next;
    };
    struct Transition {
        std::string from;  // empty: any state
        std::string to;
        std::string trigger;
        std::string boolParameter;
        bool boolValue = true;
    };

    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;
    /// Part names the motions move; parts a model does not have are skipped.
    std::string bodyPart = "Body";
    std::string headPart = "Head";
    std::string tailPart = "Tail";
    std::vector<std::string> legParts = {"LegFL", "LegFR", "LegBL", "LegBR"};
    /// Walk tuning: bob height (model units), leg swing (degrees), steps per second at speed 1.
    float walkBob = 0.06f;
    float walkSwing = 28.0f;
    float walkFrequency = 2.2f;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    /// Moves in real time, so it keeps moving while game time is stopped (menus).
    bool unscaledTime = false;

    void Load(const ConfigReader& r, TemplateContext& ctx);

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// Whether a trigger is set and not yet consumed.
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Enters a state now. Returns false (and logs) for an unknown state.
    bool Play(std::string_view state);
    const std::string& GetCurrentState() const { return m_current; }
    bool IsInState(std::string_view state) const { return m_current == state; }
    /// Seconds since the current state was entered.
    float stateTime() const { return m_stateTime; }

    /// Advances transitions and motions by dt seconds (Update does this with Time::deltaTime).
    void Step(float dt);
    /// Finds the parts again and takes their current poses as the rest poses.
    void Rebind();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Parameter {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Bone {
        Ref<Transform> transform;
        Vector3 position{0.0f};
        Quaternion rotation = kIdentityRotation;
        Vector3 scale{1.0f};
    };
    Parameter& Param(std::string_view name, AnimatorParameterType type);
    const Parameter* FindParam(std::string_view name) const;
    const State* FindState(std::string_view name) const;
    void Enter(const State& state);
    void EvaluateTransitions();
    void ApplyMotions(float dt);
    void ApplyPulse(float pulse);
    Bone* BoneAt(std::size_t index);
    bool PosesAreSeen() const;

    std::unordered_map<std::string, Parameter> m_params;
    std::string m_current;
    std::string m_previousMotion;
    float m_stateTime = 0.0f;
    float m_blendIn = 1.0f;  // weight of the current state's motion, fading in after a change
    float m_walkPhase = 0.0f;
    float m_appliedPulse = 1.0f;
    bool m_bound = false;
    // body, head, tail, then legs
    std::vector<Bone> m_bones;
    struct Offsets {
        Vector3 position{0.0f};
        Vector3 euler{0.0f};
    };
    std::vector<Offsets> m_offsets;  // per bone, reused from frame to frame
};

}  // namespace engine
