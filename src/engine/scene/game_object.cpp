#include "engine/scene/game_object.h"

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), m_scene(&scene) {
    auto transform = std::make_unique<Transform>();
    transform->m_gameObject = this;
    m_transform = transform.get();
    transform->m_attachOrder = s_nextAttachOrder++;
    transform->m_hearsTriggers = HearsTriggers<Transform>;
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition, the Transform last.
    while (!m_components.empty()) m_components.pop_back();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_transform->parent();
    const bool now = m_activeSelf && (!parent || parent->gameObject().m_activeInHierarchy);
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    for (Transform* child : m_transform->children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    const bool was = activeInHierarchy();
    m_activeSelf = active;
    RefreshActiveInHierarchy();
    const bool now = activeInHierarchy();
    if (was == now) return;
    // An object pending destruction never wakes again, but one switched off must still disable
    // its components now: their systems (the renderer, physics) would otherwise keep using them
    // until, and after, they are freed.
    if (now) {
        if (!m_destroyPending) m_scene->Activate(*this);
    } else {
        m_scene->Deactivate(*this);
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.m_gameObject = this;
    ref.m_attachOrder = s_nextAttachOrder++;
    m_components.push_back(std::move(component));
    if (ref.m_hearsTriggers) m_scene->NoticeTriggerHearer(ref);
    if (activeInHierarchy() && !m_destroyPending) m_scene->Enter(ref);
    return ref;
}

}  // namespace engine
