#pragma once
// Fades and gates a whole UI subtree. Effective values combine down the hierarchy: alpha
// multiplies, interactable and blocksRaycasts are ANDed, and a group with ignoreParentGroups
// starts afresh from its own values. A disabled group has no effect.
#include "engine/scene/component.h"

#include <cstdint>
#include <vector>

namespace engine {
class ConfigReader;
class GameObject;
class TemplateContext;
}  // namespace engine

namespace engine::ui {

struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// This group applied on top of a parent state.
    GroupState Combine(float alpha, bool interactable, bool blocksRaycasts, bool ignoreParent) const;
};

class CanvasGroup;

/// The groups on an object and above it, remembered between calls (nearest first): a button asks
/// for its state every frame, and walking the hierarchy's components each time cost more than
/// the rest of its frame. Collected again when any transform changes parent or any group is made
/// or destroyed.
struct GroupChain {
    std::vector<const CanvasGroup*> groups;
    std::uint64_t hierarchyVersion = ~std::uint64_t{0};
    std::uint64_t groupsVersion = ~std::uint64_t{0};
};

class CanvasGroup final : public Behaviour {
public:
    static constexpr const char* kTypeName = "CanvasGroup";

    CanvasGroup() { ++s_version; }
    ~CanvasGroup() override { ++s_version; }

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// The state inherited by `object` from every group on it and above it.
    static GroupState StateAt(const GameObject& object);
    /// The same, with the chain of groups kept in `chain` between calls.
    static GroupState StateAt(const GameObject& object, GroupChain& chain);
    /// This group applied on top of `parent`.
    GroupState Apply(const GroupState& parent) const;

    void Load(const ConfigReader& r, TemplateContext& ctx);

private:
    static inline std::uint64_t s_version = 0;  // groups made or destroyed
};

}  // namespace engine::ui
