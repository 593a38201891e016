#pragma once
// A body that moves colliders. Kinematic bodies follow their transform and push dynamic bodies
// without being pushed. Dynamic bodies are simulated (gravity, contacts, tipping over); when
// their transform is moved by someone else they are teleported there and pushed out of static
// solid colliders at once, so a walker cannot end a frame inside a wall.
//
// A dynamic body is simulated with one solid collider: the first enabled solid collider on its
// own object, else on its children. Its other colliders follow it and only report triggers.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class ConfigReader;
class TemplateContext;
class PhysicsWorld;
struct BodyProxy;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody final : public Component {
public:
    static constexpr const char* kTypeName = "Rigidbody";
    ~Rigidbody() override;

    float mass() const { return m_mass; }
    /// Non-positive masses are logged and replaced by 1.
    void SetMass(float mass);
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool isKinematic);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    /// Linear and angular damping, per second.
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float angularDrag);
    /// When set the body never turns under contacts.
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& velocity);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    /// A sleeping body is not simulated until something touches it or it is woken.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    /// Fields: mass, isKinematic, useGravity, drag, angularDrag, freezeRotation.
    void Load(const ConfigReader& reader, TemplateContext& context);

private:
    friend class PhysicsWorld;
    void Changed();

    float m_mass = 1.0f;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_freezeRotation = false;
    // Kept while no simulated body exists (kinematic, or no solid collider yet).
    Vector3 m_velocity{0.0f};
    Vector3 m_angularVelocity{0.0f};
    Vector3 m_pendingForce{0.0f};
    bool m_sleepRequested = false;
    PhysicsWorld* m_world = nullptr;
    BodyProxy* m_body = nullptr;  // set while the body is simulated
};

}  // namespace engine
