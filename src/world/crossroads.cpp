/*
 * Runs a crossroads as two alternating sets of open directions. A countdown lowered on each update
 * flips the phase when it runs out, and each flip raises the event that waiting cars listen for.
 * Whether a car may go is found by matching its trigger to a crossing and testing that crossing's
 * direction bits against the open set.
 */
#include "world/crossroads.h"

#include "engine/assets/prefab.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"

namespace {

struct BridgeSpecialsRecord {
    Crossroads::Bridge bridge = Crossroads::Bridge::None;
    void Read(engine::ConfigReader& r) {
        r.Field("bridge", bridge);
        r.Known({"carTrigger", "lightsTransform"});  // references, resolved by the loader
    }
};

}  // namespace

void Crossroads::SetPhase(int index) {
    m_bridgeState = index & 1;
    // Phase and timer are both set before the event goes out, so a listener that calls
    // CanTheCarPass from its handler already gets the answer of the new phase.
    m_bridgeStateTimer = timeToChangeState;
    m_onTrafficStateSet.Invoke();
}

bool Crossroads::CanTheCarPass(const engine::Collider& trigger) const {
    // A trigger of no crossing asks for all four directions, which no phase opens.
    Bridge wanted = Bridge::Left | Bridge::Right | Bridge::Forward | Bridge::Back;
    for (const auto& special : bridgeSpecials) {
        if (special && special->carTrigger.Get() == &trigger) {
            wanted = special->bridge;
            break;
        }
    }
    // Passes only when no wanted bit is closed: with Left and Right open (3), Left gives 1 & ~3 =
    // 0 and passes, while the fallback gives 15 & ~3 = 12 and waits.
    return (wanted & ~BridgeState()) == Bridge::None;
}

void Crossroads::Awake() {
    for (const auto& special : bridgeSpecials)
        if (special) special->RefCrossroads = this;
}

void Crossroads::Start() { SetPhase(engine::Random::Range(0, 2)); }

void Crossroads::Update() {
    m_bridgeStateTimer -= engine::Time::deltaTime();
    if (m_bridgeStateTimer < 0.0f) SetPhase(m_bridgeState ^ 1);
}

void Crossroads::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    r.Field("timeToChangeState", timeToChangeState);
    if (r.Has("bridgeStates")) {
        std::vector<Bridge> states;
        r.Field("bridgeStates", states);
        if (states.size() != 2)
            r.Fail(r.FieldPath("bridgeStates"), "expected two phases");
        bridgeStates = {states[0], states[1]};
    }
    if (!r.Has("bridgeSpecials")) return;
    const nlohmann::json& list = r.node().at("bridgeSpecials");
    const std::string where = r.FieldPath("bridgeSpecials");
    if (!list.is_array()) r.Fail(where, "expected an array of crossings");
    // A config that has the key replaces the whole list; one without it has already returned and
    // leaves the list as it was.
    bridgeSpecials.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::ConfigReader item(list[i], r.file(), where + "[" + std::to_string(i) + "]");
        BridgeSpecialsRecord record;
        item.Value(record);
        auto special = std::make_shared<BridgeSpecials>();
        special->bridge = record.bridge;
        ctx.Reference(item, "carTrigger", special->carTrigger);
        ctx.Reference(item, "lightsTransform", special->lightsTransform);
        bridgeSpecials.push_back(std::move(special));
    }
}
