#include "engine/ui/canvas_group.h"

#include "engine/assets/config_reader.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine::ui {

static_assert(std::is_final_v<CanvasGroup>, "StateAt finds groups by their exact type");

GroupState GroupState::Combine(float a, bool i, bool b, bool ignoreParent) const {
    a = std::clamp(a, 0.0f, 1.0f);
    if (ignoreParent) return {a, i, b};
    return {alpha * a, interactable && i, blocksRaycasts && b};
}

GroupState CanvasGroup::Apply(const GroupState& parent) const {
    if (!isActiveAndEnabled()) return parent;
    return parent.Combine(alpha, interactable, blocksRaycasts, ignoreParentGroups);
}

namespace {

// The groups on the object and above it, nearest first. The class is final, so its own type is
// the whole test (cheaper than a cast).
void CollectChain(const GameObject& object, std::vector<const CanvasGroup*>& chain) {
    chain.clear();
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (typeid(*c) == typeid(CanvasGroup)) chain.push_back(static_cast<const CanvasGroup*>(c.get()));
}

// Groups nearest the object win over ignoreParentGroups, so the chain is applied root first.
// Whether a group counts (destroy pending, inactive, disabled) is asked afresh every time.
GroupState StateOfChain(const std::vector<const CanvasGroup*>& chain) {
    GroupState state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!(*it)->isDestroyPending()) state = (*it)->Apply(state);
    return state;
}

}  // namespace

GroupState CanvasGroup::StateAt(const GameObject& object) {
    thread_local std::vector<const CanvasGroup*> chain;  // reused: asked often
    CollectChain(object, chain);
    return StateOfChain(chain);
}

GroupState CanvasGroup::StateAt(const GameObject& object, GroupChain& chain) {
    if (chain.hierarchyVersion != Transform::hierarchyVersion() || chain.groupsVersion != s_version) {
        CollectChain(object, chain.groups);
        chain.hierarchyVersion = Transform::hierarchyVersion();
        chain.groupsVersion = s_version;
    }
    return StateOfChain(chain.groups);
}

void CanvasGroup::Load(const ConfigReader& r, TemplateContext&) {
    r.Field("alpha", alpha);
    r.Field("interactable", interactable);
    r.Field("blocksRaycasts", blocksRaycasts);
    r.Field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine::ui
