#include "engine/scene/game_object.h"

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), m_scene(&scene) {
    auto transform = std::make_unique<Transform>();
    transform->m_gameObject = this;
    m_transform = transform.get();
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition, the Transform last.
    while (!m_components.empty()) m_components.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = m_transform; t; t = t->parent())
        if (!t->gameObject().m_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    const bool was = activeInHierarchy();
    m_activeSelf = active;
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
    m_components.push_back(std::move(component));
    if (activeInHierarchy() && !m_destroyPending) m_scene->Enter(ref);
    return ref;
}

}  // namespace engine
