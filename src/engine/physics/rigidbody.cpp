/*
 * Keeps a body's settings and motion state, and passes them to the physics world and to Bullet.
 * Mass, damping, gravity, kinematic and freeze settings are stored first, then the world is told
 * through Changed() that the body is dirty. Velocity, force and sleep calls act on the Bullet body
 * directly while one exists; otherwise they read or write the stored members. Both m_world and
 * m_body may be null, so they are tested before use.
 */
#include "engine/physics/rigidbody.h"

#include "engine/assets/config_reader.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

#include <cmath>

namespace engine {

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { scene().Service<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
    if (m_world) m_world->Unregister(*this);
}

// Without a world the new setting just stays in its member.
void Rigidbody::Changed() {
    if (m_world) m_world->MarkDirty(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN is caught too; infinity needs the separate isfinite test.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("Rigidbody on '{}': mass {} must be positive; using 1", name(), mass);
        mass = 1.0f;
    }
    m_mass = mass;
    Changed();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (m_isKinematic == isKinematic) return;
    m_isKinematic = isKinematic;
    Changed();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (m_useGravity == useGravity) return;
    m_useGravity = useGravity;
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    // The argument order matters for NaN: the comparison 0 < NaN is false, so std::max returns 0.
    m_drag = std::max(0.0f, drag);
    Changed();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    m_angularDrag = std::max(0.0f, angularDrag);
    Changed();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (m_freezeRotation == freeze) return;
    m_freezeRotation = freeze;
    Changed();
}

// The simulation changes the live velocity, so Bullet's value wins over the last one set here.
Vector3 Rigidbody::velocity() const {
    return m_body && m_body->rigid ? FromBt(m_body->rigid->getLinearVelocity()) : m_velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    m_velocity = velocity;
    if (m_body && m_body->rigid) {
        m_body->rigid->setLinearVelocity(ToBt(velocity));
        // Bullet does not wake a sleeping body when its velocity is set, so without this the
        // change would have no effect yet.
        m_body->rigid->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return m_body && m_body->rigid ? FromBt(m_body->rigid->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    m_angularVelocity = velocity;
    if (m_body && m_body->rigid) {
        m_body->rigid->setAngularVelocity(ToBt(velocity));
        m_body->rigid->activate(true);
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Forces on a kinematic body are dropped, not queued for later.
    if (m_isKinematic) return;
    // Impulse-like modes change the velocity now; forces act over one step of 1/60 s when no
    // body is simulated yet.
    Vector3 impulse = force;
    switch (mode) {
        case ForceMode::Impulse:
            break;
        case ForceMode::VelocityChange:
            // Multiplying by mass cancels Bullet's division: a change of 3 at mass 2 gives impulse
            // 6, and 6 / 2 = 3.
            impulse = force * m_mass;
            break;
        case ForceMode::Force:
            impulse = force * (1.0f / 60.0f);
            break;
        case ForceMode::Acceleration:
            impulse = force * m_mass * (1.0f / 60.0f);
            break;
    }
    if (m_body && m_body->rigid) {
        // Bullet integrates forces over its own step, so the unscaled force goes in here and the
        // 1/60 s impulse is used only for the pending sum.
        if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
            m_body->rigid->applyCentralForce(ToBt(mode == ForceMode::Force ? force : force * m_mass));
        else
            m_body->rigid->applyCentralImpulse(ToBt(impulse));
        m_body->rigid->activate(true);
    } else {
        m_pendingForce += impulse;
    }
}

bool Rigidbody::IsSleeping() const {
    // A body that Bullet merely considers ready to sleep still counts as awake.
    if (m_body && m_body->rigid) return m_body->rigid->getActivationState() == ISLAND_SLEEPING;
    return m_sleepRequested;
}

void Rigidbody::Sleep() {
    m_sleepRequested = true;
    if (m_body && m_body->rigid) {
        m_body->rigid->setLinearVelocity(btVector3(0, 0, 0));
        m_body->rigid->setAngularVelocity(btVector3(0, 0, 0));
        // Velocities are cleared first so the body does not resume its old motion on waking.
        m_body->rigid->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    m_sleepRequested = false;
    if (m_body && m_body->rigid) m_body->rigid->activate(true);
}

void Rigidbody::Load(const ConfigReader& reader, TemplateContext& /*context*/) {
    // Starts from the current mass and goes through SetMass, so a bad value is replaced by 1.
    float mass = m_mass;
    reader.Field("mass", mass);
    SetMass(mass);
    reader.Field("isKinematic", m_isKinematic);
    reader.Field("useGravity", m_useGravity);
    reader.Field("drag", m_drag);
    reader.Field("angularDrag", m_angularDrag);
    reader.Field("freezeRotation", m_freezeRotation);
    // Negative damping is reported here, whereas the setters raise it to 0.
    if (m_drag < 0.0f) reader.Fail("drag", "must not be negative");
    if (m_angularDrag < 0.0f) reader.Fail("angularDrag", "must not be negative");
}

}  // namespace engine
