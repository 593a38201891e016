/*
 * Keeps a tree of local poses and derives world poses from it lazily. A setter stores local values
 * and calls MarkDirty, which flags the whole subtree and tells watchers; the next world read goes
 * through UpdateWorld, which pulls fresh values down from the parents. World setters convert into
 * the parent's space first and then take the same path. SetParent is the one operation that also
 * relinks the tree and passes active-state changes on to the GameObject and the Scene.
 */
#include "engine/scene/transform.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Parents are flagged before children, so a watcher that reads its pose from the callback
// recomputes through ancestors that are already dirty. The walk goes on below nodes that were
// dirty before, because their versions and watchers must hear of every change. A watcher must not
// remove itself inside the callback: the loop reads its link afterwards.
void Transform::MarkDirty() {
    ++m_version;
    ++s_globalVersion;
    hasChanged = true;
    m_dirty = true;
    for (TransformWatcher* w = m_watchers; w; w = w->m_nextWatcher) w->OnTransformMoved();
    for (Transform* child : m_children) child->MarkDirty();
}

// A watcher has a single link, so it can be in one list at a time. Adding it twice in a row would
// link it to itself and MarkDirty would never end.
void Transform::AddWatcher(TransformWatcher& watcher) {
    watcher.m_nextWatcher = m_watchers;
    m_watchers = &watcher;
}

// Walks the links rather than the nodes, so the head needs no special case. A watcher that is not
// in the list is ignored.
void Transform::RemoveWatcher(TransformWatcher& watcher) {
    for (TransformWatcher** link = &m_watchers; *link; link = &(*link)->m_nextWatcher)
        if (*link == &watcher) {
            *link = watcher.m_nextWatcher;
            watcher.m_nextWatcher = nullptr;
            return;
        }
}

void Transform::UpdateWorld() const {
    if (!m_dirty) return;
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                      glm::scale(Matrix4x4(1.0f), m_localScale);
    if (m_parent) {
        // Reading the parent cleans it first, so outside a MarkDirty walk a clean transform has
        // only clean ancestors.
        m_world = m_parent->localToWorldMatrix() * local;
        m_worldRotation = glm::normalize(m_parent->rotation() * m_localRotation);
        // Multiplied per axis: a parent scale of (2, 1, 1) and a local one of (3, 1, 1) give (6,
        // 1, 1).
        m_lossyScale = m_parent->lossyScale() * m_localScale;
    } else {
        m_world = local;
        m_worldRotation = m_localRotation;
        m_lossyScale = m_localScale;
    }
    m_dirty = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    m_localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    m_localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    m_localScale = s;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return m_world;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& p) {
    // With an unrotated parent at x = 10 and scale 2, a world x of 14 is stored as local x = 2.
    SetLocalPosition(m_parent ? Vector3(m_parent->worldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return m_worldRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // One change, so the subtree below is marked (and its watchers told) once, not twice.
    m_localRotation = glm::normalize(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
    m_localPosition = m_parent ? Vector3(m_parent->worldToLocalMatrix() * Vector4(p, 1.0f)) : p;
    MarkDirty();
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return m_lossyScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }

void Transform::Translate(const Vector3& delta, Space space) {
    // TransformDirection only rotates, so delta is a distance in world units whatever the scale.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion r = EulerDegrees(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(m_localRotation * r);
    else
        SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    for (Transform* p = parent; p; p = p->m_parent) {
        if (p == this) {
            Log::Error("Transform '{}' cannot become a child of its own descendant", name());
            return;
        }
    }
    // Read before relinking: a dirty transform would otherwise compute these from the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = gameObject().activeInHierarchy();

    if (m_parent) std::erase(m_parent->m_children, this);
    m_parent = parent;
    ++s_hierarchyVersion;
    if (parent) parent->m_children.push_back(this);
    gameObject().RefreshActiveInHierarchy();

    if (worldPositionStays) {
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.0f);
        m_localRotation = parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRot) : worldRot;
        // The sign keeps mirroring right: world scale 3 under a parent of -2 gives 3 / 2 * -1 =
        // -1.5. A parent axis of 0 gives local 0, not a division by zero.
        m_localScale = worldScale / glm::max(glm::abs(parentScale), Vector3(1e-9f)) * glm::sign(parentScale);
        MarkDirty();
        SetPosition(worldPos);
    } else {
        MarkDirty();
    }
    scene().OnParentChanged(gameObject(), wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

// An empty path returns this transform, and so a trailing slash is harmless. Among children of the
// same name the first wins, with no retry in the others if the rest of the path fails there.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children)
            if (child->gameObject().name == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// Also true for the transform itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    std::erase(siblings, this);
    // Clamped after the removal: with three siblings two remain, so 2 is the last place and larger
    // values end up there too.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

std::uint64_t Transform::worldVersion() const { return m_version; }

}  // namespace engine
