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

GroupState CanvasGroup::StateAt(const GameObject& object) {
    // Groups nearest the object win over ignoreParentGroups, so collect the chain root first.
    thread_local std::vector<const CanvasGroup*> chain;  // reused: buttons ask every frame
    chain.clear();
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            // The class is final, so its own type is the whole test (cheaper than a cast).
            if (typeid(*c) == typeid(CanvasGroup))
                if (const auto* g = static_cast<const CanvasGroup*>(c.get()); !g->isDestroyPending() && g->isActiveAndEnabled())
                    chain.push_back(g);
    GroupState state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = (*it)->Apply(state);
    return state;
}

GroupState CanvasGroup::StateAt(const GameObject& object, GroupChain& chain) {
    if (chain.hierarchyVersion != Transform::hierarchyVersion() || chain.groupsVersion != s_version) {
        chain.groups.clear();
        for (const Transform* t = &object.transform(); t; t = t->parent())
            for (const auto& c : t->gameObject().components())
                if (typeid(*c) == typeid(CanvasGroup)) chain.groups.push_back(static_cast<const CanvasGroup*>(c.get()));
        chain.hierarchyVersion = Transform::hierarchyVersion();
        chain.groupsVersion = s_version;
    }
    // Whether a group counts (destroy pending, inactive, disabled) is asked afresh every time.
    GroupState state;
    for (auto it = chain.groups.rbegin(); it != chain.groups.rend(); ++it)
        if (!(*it)->isDestroyPending() && (*it)->isActiveAndEnabled()) state = (*it)->Apply(state);
    return state;
}

void CanvasGroup::Load(const ConfigReader& r, TemplateContext&) {
    r.Field("alpha", alpha);
    r.Field("interactable", interactable);
    r.Field("blocksRaycasts", blocksRaycasts);
    r.Field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine::ui
