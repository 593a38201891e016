#pragma once
// The mark on the ground under a rival pig that says, at a glance, who eats whom. Colour alone
// would fail colour-blind players, so the two marks differ in shape as well:
//  - Edible (the player's pig fits this rival in its mouth): a soft, open ring of short dashes;
//  - Dangerous (this rival fits the player's pig): a closed ring with spikes pointing outward,
//    pulsing slowly.
// Equal masses eat neither way, so no mark is shown. The mark is a child of the rival's body,
// so it grows with it; it is re-judged every frame from the two masses, so it flips the moment
// they cross.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

class FoodConsumer;
namespace engine {
class GameObject;
}

enum class RivalCueState { None, Edible, Dangerous };

class RivalCue final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "RivalCue";

    /// The rival this mark is under, and the player's pig it is judged against.
    engine::Ref<FoodConsumer> rival;
    engine::Ref<FoodConsumer> player;
    /// Ring radius in the body's local units (about the pig's half-width and a little more).
    float radius = 1.0f;

    /// Who eats whom, by the eating rule itself (strictly smaller fits).
    static RivalCueState Judge(const FoodConsumer* player, const FoodConsumer* rival);
    RivalCueState state() const { return m_state; }

    /// Builds both marks under `body`, hidden until the first judgement.
    static RivalCue& Attach(engine::GameObject& body, FoodConsumer& rival, FoodConsumer* player, float radius);

    void LateUpdate() override;

private:
    void Build();
    void Show(RivalCueState state);

    engine::Ref<engine::GameObject> m_edible;
    engine::Ref<engine::GameObject> m_dangerous;
    RivalCueState m_state = RivalCueState::None;
    bool m_built = false;
};
