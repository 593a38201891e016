#pragma once
// A crossroads tile: two phases that alternate every timeToChangeState seconds, each opening a
// set of crossing directions. Left/Right are the crossings of traffic moving along x (cars enter
// from -x at Left and from +x at Right), Forward/Back those of traffic along z (from +z and -z).
// Pedestrians use the same bits: an open Left lets them cross toward -x.
#include "world/car_traffic.h"

#include "engine/core/math.h"
#include "engine/scene/object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Collider;
class ConfigReader;
class TemplateContext;
class Transform;
}  // namespace engine

class Crossroads final : public CarTraffic {
public:
    static constexpr const char* kTypeName = "Crossroads";

    enum class Bridge : std::int32_t { None = 0, Left = 1, Right = 2, Forward = 4, Back = 8 };

    /// One crossing of the crossroads. Shared, so lists of crossings outlive neither the
    /// crossroads' data nor each other's edits (IsOccupied).
    struct BridgeSpecials {
        Bridge bridge = Bridge::None;
        engine::Ref<engine::Collider> carTrigger;
        engine::Ref<engine::Transform> lightsTransform;
        bool IsOccupied = false;
        engine::Ref<Crossroads> RefCrossroads;
    };

    std::vector<std::shared_ptr<BridgeSpecials>> bridgeSpecials;
    std::array<Bridge, 2> bridgeStates{static_cast<Bridge>(3), static_cast<Bridge>(12)};
    float timeToChangeState = 10.0f;

    Bridge BridgeState() const { return bridgeStates[static_cast<std::size_t>(m_bridgeState & 1)]; }
    float BridgeStateTimer() const { return m_bridgeStateTimer; }
    int bridgeStateIndex() const { return m_bridgeState; }
    /// Puts the crossroads into phase `index` (0 or 1) with a full timer, raising the event.
    void SetPhase(int index);

    engine::Event<>& OnTrafficStateSet() override { return m_onTrafficStateSet; }
    bool CanTheCarPass(const engine::Collider& trigger) const override;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Fields: timeToChangeState, bridgeStates [a, b], bridgeSpecials [{bridge, carTrigger
    /// "path:Collider", lightsTransform "path"}].
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    int m_bridgeState = 0;
    float m_bridgeStateTimer = 0.0f;
    engine::Event<> m_onTrafficStateSet;
};

constexpr Crossroads::Bridge operator|(Crossroads::Bridge a, Crossroads::Bridge b) {
    return static_cast<Crossroads::Bridge>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr Crossroads::Bridge operator&(Crossroads::Bridge a, Crossroads::Bridge b) {
    return static_cast<Crossroads::Bridge>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr Crossroads::Bridge operator~(Crossroads::Bridge a) {
    return static_cast<Crossroads::Bridge>(~static_cast<std::int32_t>(a));
}
