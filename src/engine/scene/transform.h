#pragma once
// Position, rotation and scale in a hierarchy. World matrices are cached and recomputed on demand
// after a change to the object or one of its parents. Every GameObject has exactly one Transform,
// its first component.
#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <string_view>
#include <vector>

namespace engine {

enum class Space { World, Self };

/// Told when the world pose of the transform it watches changes (a parent's move included), so a
/// system that mirrors poses (the physics world) updates only what moved. Watchers of one transform
/// form a list through `nextWatcher`; a watcher is removed before it or the transform goes.
class TransformWatcher {
public:
    virtual void OnTransformMoved() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* m_nextWatcher = nullptr;
};

class Transform final : public Component {
public:
    const Vector3& localPosition() const { return m_localPosition; }
    const Quaternion& localRotation() const { return m_localRotation; }
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return ToEulerDegrees(m_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerDegrees(degrees)); }
    /// World scale, ignoring any shear from rotated parents.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(const Vector3& direction) { SetRotation(LookRotation(direction)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vec3::up);

    Transform* parent() const { return m_parent; }
    /// Moves under a new parent (nullptr for the top level), keeping the world pose by default.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    /// Child by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    /// Increases whenever the world pose of this transform changes (a parent's change included).
    std::uint64_t worldVersion() const;
    /// Increases whenever any transform's world pose changes: a cheap "did anything move?" test.
    static std::uint64_t globalVersion() { return s_globalVersion; }
    /// Increases whenever any transform changes parent (or leaves one to be destroyed): a cheap
    /// "is a cached chain of ancestors still right?" test.
    static std::uint64_t hierarchyVersion() { return s_hierarchyVersion; }
    bool hasChanged = false;

    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    void UpdateWorld() const;

    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation = kIdentityRotation;
    Vector3 m_localScale{1.0f};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    TransformWatcher* m_watchers = nullptr;

    mutable Matrix4x4 m_world{1.0f};
    mutable Quaternion m_worldRotation = kIdentityRotation;
    mutable Vector3 m_lossyScale{1.0f};
    mutable bool m_dirty = true;
    std::uint64_t m_version = 0;
    static inline std::uint64_t s_globalVersion = 0;
    static inline std::uint64_t s_hierarchyVersion = 0;
};

}  // namespace engine
