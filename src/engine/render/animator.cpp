/*
 * Runs a small state machine and turns its current state into offsets on the named parts of a
 * model. Load or Awake fills the states, Rebind records the rest poses, and Step then takes at
 * most one transition, leaves a state whose time is up, advances the fade and calls ApplyMotions.
 * The parameter setters only write to a map, so they take effect at the next Step. Poses are
 * rebuilt from the rest pose, while the walk phase and the applied pulse carry over between steps.
 */
#include "engine/render/animator.h"

#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kTau = 6.2831853f;
constexpr float kBlendSeconds = 0.2f;
// Slots in m_bones and m_offsets, in the order Rebind fills them; legs take every slot from 3 on.
constexpr std::size_t kBody = 0, kHead = 1, kTail = 2, kFirstLeg = 3;

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins. The root itself is not tested. An empty name finds nothing, so clearing a part's name
// leaves that part unmoved.
Transform* FindDeep(Transform& root, const std::string& name) {
    if (name.empty()) return nullptr;
    for (Transform* child : root.children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* t = FindDeep(*child, name)) return t;
    }
    return nullptr;
}

struct StateRecord {
    Animator::State state;
    void Read(ConfigReader& r) {
        r.Required("name", state.name);
        r.Field("motion", state.motion);
        r.Field("speed", state.speed);
        r.Field("duration", state.duration);
        r.Field("next", state.next);
    }
};
struct TransitionRecord {
    Animator::Transition t;
    void Read(ConfigReader& r) {
        r.Field("from", t.from);
        r.Required("to", t.to);
        r.Field("trigger", t.trigger);
        r.Field("bool", t.boolParameter);
        r.Field("value", t.boolValue);
    }
};

}  // namespace

void Animator::Load(const ConfigReader& r, TemplateContext&) {
    std::vector<StateRecord> stateRecords;
    std::vector<TransitionRecord> transitionRecords;
    r.Field("states", stateRecords);
    r.Field("transitions", transitionRecords);
    for (auto& s : stateRecords) states.push_back(std::move(s.state));
    for (auto& t : transitionRecords) transitions.push_back(std::move(t.t));
    r.Field("defaultState", defaultState);
    r.Field("bodyPart", bodyPart);
    r.Field("headPart", headPart);
    r.Field("tailPart", tailPart);
    r.Field("legParts", legParts);
    r.Field("walkBob", walkBob);
    r.Field("walkSwing", walkSwing);
    r.Field("walkFrequency", walkFrequency);
    r.Field("unscaledTime", unscaledTime);
    const std::string where = r.path().empty() ? "" : r.path() + ".";  // prefix of the fields below
    auto known = [&](const std::string& name) {
        return std::any_of(states.begin(), states.end(), [&](const State& s) { return s.name == name; });
    };
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const Transition& t = transitions[i];
        const std::string at = where + "transitions[" + std::to_string(i) + "]";
        if (!known(t.to)) r.Fail(at + ".to", "no state is named '" + t.to + "'");
        if (!t.from.empty() && !known(t.from)) r.Fail(at + ".from", "no state is named '" + t.from + "'");
        if (t.trigger.empty() && t.boolParameter.empty()) r.Fail(at, "needs a trigger or a bool");
    }
    for (std::size_t i = 0; i < states.size(); ++i)
        if (!states[i].next.empty() && !known(states[i].next))
            r.Fail(where + "states[" + std::to_string(i) + "].next", "no state is named '" + states[i].next + "'");
    if (!defaultState.empty() && !known(defaultState))
        r.Fail(where + "defaultState", "no state is named '" + defaultState + "'");
}

void Animator::Awake() {
    if (states.empty()) {
        states = {{"Idle", "idle", 1.0f, 0.0f, ""},     {"Walk", "walk", 1.0f, 0.0f, ""},
                  {"Win", "win", 1.0f, 0.0f, ""},       {"Dance", "dance", 1.0f, 0.0f, ""},
                  {"Regret", "regret", 1.0f, 0.0f, ""}, {"Loop", "loop", 1.0f, 0.0f, ""}};
        // With an empty "from" and the state's own name as trigger, SetTrigger("Win") enters Win
        // from any state, even from Win itself, which restarts it.
        for (const State& s : states) transitions.push_back({"", s.name, s.name, "", true});
    }
    const State* start = FindState(defaultState.empty() ? states.front().name : defaultState);
    Enter(start ? *start : states.front());
    // Enter has just zeroed the fade; with no earlier motion to fade from, the first state starts
    // at full weight.
    m_blendIn = 1.0f;
}

void Animator::Start() {
    if (!m_bound) Rebind();
}

void Animator::Rebind() {
    // Put the old parts back before taking new rest poses.
    for (Bone& b : m_bones)
        if (Transform* t = b.transform.Get()) {
            t->SetLocalPosition(b.position);
            t->SetLocalRotation(b.rotation);
            t->SetLocalScale(b.scale);
        }
    m_bones.clear();
    std::vector<std::string> names = {bodyPart, headPart, tailPart};
    names.insert(names.end(), legParts.begin(), legParts.end());
    for (const std::string& name : names) {
        Bone bone;
        if (Transform* t = FindDeep(transform(), name)) {
            bone.transform = t;
            bone.position = t->localPosition();
            bone.rotation = t->localRotation();
            bone.scale = t->localScale();
        }
        // Added even when the part was not found, so that later parts keep their slots; BoneAt
        // passes over the empty one.
        m_bones.push_back(bone);
    }
    m_bound = true;
}

// Makes the parameter on first use, and otherwise changes its type to that of the latest setter.
// The values are separate apart from b, which bools and triggers share: SetInteger on a float's
// name leaves f alone, and GetFloat still returns the old number.
Animator::Parameter& Animator::Param(std::string_view name, AnimatorParameterType type) {
    auto it = m_params.find(std::string(name));
    if (it == m_params.end()) it = m_params.emplace(std::string(name), Parameter{type}).first;
    it->second.type = type;
    return it->second;
}

const Animator::Parameter* Animator::FindParam(std::string_view name) const {
    auto it = m_params.find(std::string(name));
    return it == m_params.end() ? nullptr : &it->second;
}

void Animator::SetFloat(std::string_view name, float value) { Param(name, AnimatorParameterType::Float).f = value; }
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = FindParam(name);
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) { Param(name, AnimatorParameterType::Int).i = value; }
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = FindParam(name);
    return p ? p->i : 0;
}
void Animator::SetBool(std::string_view name, bool value) { Param(name, AnimatorParameterType::Bool).b = value; }
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = FindParam(name);
    return p && p->b;
}
void Animator::SetTrigger(std::string_view name) { Param(name, AnimatorParameterType::Trigger).b = true; }
void Animator::ResetTrigger(std::string_view name) { Param(name, AnimatorParameterType::Trigger).b = false; }
bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = FindParam(name);
    return p && p->type == AnimatorParameterType::Trigger && p->b;
}
bool Animator::HasParameter(std::string_view name) const { return FindParam(name) != nullptr; }

const Animator::State* Animator::FindState(std::string_view name) const {
    for (const State& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::Play(std::string_view name) {
    const State* s = FindState(name);
    if (!s) {
        Log::Warning("Animator on '{}': no state named '{}'", gameObject().name, name);
        return false;
    }
    Enter(*s);
    return true;
}

// The old motion is noted for the cross-fade before m_current is overwritten. Only one is kept, so
// a second change within the 0.2 s fade drops the older motion at once. Entering the current state
// again restarts its time.
void Animator::Enter(const State& state) {
    if (const State* old = FindState(m_current)) m_previousMotion = old->motion;
    m_current = state.name;
    m_stateTime = 0.0f;
    m_blendIn = 0.0f;
}

// List order is priority: the first transition that can fire ends the search, and triggers that
// were not reached stay set for a later Step.
void Animator::EvaluateTransitions() {
    for (const Transition& t : transitions) {
        if (!t.from.empty() && t.from != m_current) continue;
        if (!t.trigger.empty()) {
            auto it = m_params.find(t.trigger);
            if (it == m_params.end() || it->second.type != AnimatorParameterType::Trigger || !it->second.b) continue;
            it->second.b = false;
        } else {
            // A bool is not consumed, so without the t.to test a transition from any state would
            // restart its target on each Step. A bool that was never set reads as false, so a
            // wanted value of false matches from the start.
            if (GetBool(t.boolParameter) != t.boolValue || t.to == m_current) continue;
        }
        if (const State* s = FindState(t.to)) Enter(*s);
        return;
    }
}

void Animator::Update() { Step(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::Step(float dt) {
    if (states.empty()) return;
    EvaluateTransitions();
    const State* state = FindState(m_current);
    // Tested before dt is added: with a duration of 1 and steps of 0.4, the state is left on the
    // fourth Step, when its time stands at 1.2. The excess is not carried over. A state just
    // entered by a transition has time zero and cannot end here.
    if (state && state->duration > 0.0f && m_stateTime >= state->duration && !state->next.empty())
        if (const State* next = FindState(state->next)) Enter(*next);
    m_stateTime += dt;
    m_blendIn = std::min(1.0f, m_blendIn + dt / kBlendSeconds);
    if (!m_bound) Rebind();
    ApplyMotions(dt);
}

bool Animator::PosesAreSeen() const {
    if (cullingMode == AnimatorCullingMode::AlwaysAnimate) return true;
    const Renderer* renderer = scene().FindService<Renderer>();
    return renderer && renderer->drawsFrames();
}

Animator::Bone* Animator::BoneAt(std::size_t index) {
    if (index >= m_bones.size() || !m_bones[index].transform) return nullptr;
    return &m_bones[index];
}

void Animator::ApplyMotions(float dt) {
    const float walkSpeed = HasParameter("walk_speed") ? GetFloat("walk_speed") : 1.0f;
    const State* state = FindState(m_current);
    const float stateSpeed = state ? state->speed : 1.0f;
    // Half a turn is one step: at 2.2 steps per second and speed 1 the phase gains about 6.9
    // radians a second, a full stride in 0.91 s. It wraps at a full turn, where the sines of the
    // phase and of its double carry on without a jump. A negative speed stops the legs rather than
    // reversing them. Advancing before the visibility test keeps the walk in step while nothing is
    // drawn.
    m_walkPhase = std::fmod(m_walkPhase + dt * walkFrequency * std::max(walkSpeed, 0.0f) * kTau * 0.5f, kTau);
    const bool seen = PosesAreSeen();
    if (!seen) {
        // Nobody sees the parts: only the object's own pulse (its scale) is kept up.
        float pulse = 0.0f;
        // Must give the same pulse as the "loop" branch of the motion lambda below, so that the
        // object's scale does not depend on whether it is drawn.
        auto loop = [&](const std::string& name, float t, float w) {
            if (!(w <= 0.0f) && name == "loop") pulse += 0.08f * (0.5f + 0.5f * std::sin(t * kTau)) * w;
        };
        if (state && state->motion != "walk") loop(state->motion, m_stateTime * stateSpeed, m_blendIn);
        if (m_blendIn < 1.0f && m_previousMotion != "walk") loop(m_previousMotion, m_stateTime, 1.0f - m_blendIn);
        ApplyPulse(pulse);
        return;
    }
    // Start from the rest pose each frame, then add each motion's offsets by its weight.
    std::vector<Offsets>& off = m_offsets;
    // Step has made sure that Rebind ran, so there are at least three slots, and the body, head
    // and tail indices are valid even if the model lacks those parts.
    off.assign(m_bones.size(), Offsets{});
    float pulse = 0.0f;

    const float walkBlend = std::clamp(GetFloat("walk_blend"), 0.0f, 1.0f);
    float walkWeight = walkBlend;
    // The stronger weight wins rather than the sum, so a walk state with walk_blend at 1 does not
    // swing the legs twice as far.
    if (state && state->motion == "walk") walkWeight = std::max(walkWeight, m_blendIn);

    auto motion = [&](const std::string& name, float t, float w) {
        if (w <= 0.0f) return;
        const float s = std::sin(t * kTau);
        if (name == "idle") {
            off[kBody].position.y += 0.012f * std::sin(t * kTau * 0.5f) * w;
            off[kTail].euler.y += 12.0f * std::sin(t * kTau * 1.5f) * w;
        } else if (name == "win") {
            off[kBody].position.y += 0.25f * std::abs(std::sin(t * kTau * 1.2f)) * w;
            off[kBody].euler.y += 20.0f * std::sin(t * kTau * 0.6f) * w;
            off[kHead].euler.x -= 12.0f * w;
            // In the default leg order the left legs have odd slots and the right legs even ones,
            // so the two sides turn opposite ways.
            for (std::size_t i = kFirstLeg; i < off.size(); ++i) off[i].euler.z += (i % 2 ? 20.0f : -20.0f) * w;
            off[kTail].euler.y += 30.0f * std::sin(t * kTau * 3.0f) * w;
        } else if (name == "dance") {
            off[kBody].euler.z += 14.0f * s * w;
            off[kBody].position.y += 0.1f * std::abs(std::sin(t * kTau * 2.0f)) * w;
            off[kHead].euler.y += 25.0f * std::sin(t * kTau + 1.0f) * w;
            for (std::size_t i = kFirstLeg; i < off.size(); ++i)
                off[i].euler.x += 30.0f * std::sin(t * kTau * 2.0f + (i % 2 ? 0.0f : 3.14159f)) * w;
            off[kTail].euler.y += 35.0f * std::sin(t * kTau * 4.0f) * w;
        } else if (name == "regret") {
            off[kHead].euler.y += 28.0f * std::sin(t * kTau * 2.2f) * w;
            off[kHead].euler.x += 18.0f * w;
            off[kBody].position.y -= 0.04f * w;
            off[kTail].euler.x += 25.0f * w;
        } else if (name == "loop") {
            pulse += 0.08f * (0.5f + 0.5f * s) * w;
        }
    };
    // The walk layer: diagonal legs swing together, the body bobs twice per stride.
    if (walkWeight > 0.0f) {
        const float swing = std::sin(m_walkPhase) * walkSwing * walkWeight;
        off[kBody].position.y += std::abs(std::sin(m_walkPhase)) * walkBob * walkWeight;
        off[kHead].euler.x += 3.0f * std::sin(m_walkPhase * 2.0f) * walkWeight;
        off[kTail].euler.y += 20.0f * std::sin(m_walkPhase * 2.0f) * walkWeight;
        for (std::size_t i = kFirstLeg; i < off.size(); ++i) {
            const std::size_t leg = i - kFirstLeg;  // FL, FR, BL, BR: FL and BR together
            const bool forward = leg == 0 || leg == 3;
            off[i].euler.x += forward ? swing : -swing;
        }
    }
    // Cross-fade: 0.05 s after a change the new motion weighs 0.25 and the old one 0.75. Both run
    // on the new state's time, which Enter restarted. Walk is left out here because the layer
    // above handles it.
    if (state && state->motion != "walk") motion(state->motion, m_stateTime * stateSpeed, m_blendIn);
    if (m_blendIn < 1.0f && m_previousMotion != "walk") motion(m_previousMotion, m_stateTime, 1.0f - m_blendIn);

    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        Bone* b = BoneAt(i);
        if (!b) continue;
        Transform& t = *b->transform;
        // A part already in its pose (at rest, most of all) is left alone: setting it would tell
        // its children and the physics world that it moved.
        const Vector3 position = b->position + off[i].position;
        if (position != t.localPosition()) t.SetLocalPosition(position);
        // The offset turns the part about its own rest axes. Without one the stored rotation is
        // used directly, avoiding the rounding of a product.
        const Quaternion rotation =
            off[i].euler == Vector3(0.0f) ? b->rotation : b->rotation * EulerDegrees(off[i].euler);
        if (glm::normalize(rotation) != t.localRotation()) t.SetLocalRotation(rotation);
    }
    ApplyPulse(pulse);
}

void Animator::ApplyPulse(float pulse) {
    // The pulse scales this object relative to whatever scale the game gave it meanwhile.
    const float scale = 1.0f + pulse;
    if (scale != m_appliedPulse) {
        // Swaps the old factor for the new one: going from 1.08 to 1.04 multiplies the scale by
        // 1.04 / 1.08. Motion weights are not negative, so the factor stays at 1 or above and can
        // be divided by.
        transform().SetLocalScale(transform().localScale() * (scale / m_appliedPulse));
        m_appliedPulse = scale;
    }
}

}  // namespace engine
