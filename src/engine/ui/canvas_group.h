#pragma once
// Fades and gates a whole UI subtree. Effective values combine down the hierarchy: alpha
// multiplies, interactable and blocksRaycasts are ANDed, and a group with ignoreParentGroups
// starts afresh from its own values. A disabled group has no effect.
#include "engine/scene/component.h"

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

class CanvasGroup final : public Behaviour {
public:
    static constexpr const char* kTypeName = "CanvasGroup";

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// The state inherited by `object` from every group on it and above it.
    static GroupState StateAt(const GameObject& object);
    /// This group applied on top of `parent`.
    GroupState Apply(const GroupState& parent) const;

    void Load(const ConfigReader& r, TemplateContext& ctx);
};

}  // namespace engine::ui
