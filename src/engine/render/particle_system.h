#pragma once
// Particles for bursts (eating, coins, confetti) and trails. Particles live in world space, so an
// emitter that moves leaves a trail behind it. Each system has its own random sequence (seeded),
// so particles never disturb the game's global random numbers.
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <vector>

namespace engine {

class ConfigReader;
class TemplateContext;
struct DrawInstance;

enum class ParticleShape { Billboard, Cube };

class ParticleSystem final : public Behaviour {
public:
    static constexpr const char* kTypeName = "ParticleSystem";

    struct Particle {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        Vector3 spin{0.0f};  // degrees per second
        Vector3 angles{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        Color color;
    };

    int maxParticles = 500;
    float startLifetime = 1.0f;
    /// Speed range (random between the two).
    float startSpeedMin = 1.0f;
    float startSpeedMax = 3.0f;
    float startSize = 0.2f;
    /// Size at the end of a life, as a fraction of the start size.
    float endSizeFactor = 0.0f;
    Color startColor = Color::White();
    /// A second colour: each particle picks a colour between the two.
    Color startColor2 = Color::White();
    /// Metres per second squared, usually negative (falls).
    float gravity = -9.81f;
    /// Particles per second while emitting (0 for bursts only).
    float rateOverTime = 0.0f;
    /// Particles per metre the emitter moves while emitting (trails).
    float rateOverDistance = 0.0f;
    /// Half-angle of the emission cone around the object's up, degrees (180 = all around).
    float coneAngle = 25.0f;
    /// Radius of the sphere particles start in.
    float shapeRadius = 0.0f;
    /// Particles emitted at once by each Play.
    int burstCount = 0;
    /// How long one cycle emits; a looping system starts again (and bursts again) after it.
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    ParticleShape shape = ParticleShape::Billboard;
    bool unlit = true;
    std::uint32_t seed = 1;

    void Load(const ConfigReader& r, TemplateContext& ctx);

    /// Starts (or restarts) emitting; bursts the burst count.
    void Play();
    /// Stops emitting; live particles finish their lives (clear = true removes them too).
    void Stop(bool clear = false);
    void Clear() { m_particles.clear(); }
    /// Emits this many particles now, whether playing or not.
    void Emit(int count);
    /// Emitting, or particles still alive.
    bool isPlaying() const { return m_emitting || !m_particles.empty(); }
    bool isEmitting() const { return m_emitting; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }

    /// Advances by dt seconds (the Update does this with Time::deltaTime).
    void Simulate(float dt);

    MeshPtr mesh() const;
    Material material() const;
    /// Instances for the live particles; billboards face a camera with the given rotation.
    void AppendInstances(std::vector<DrawInstance>& out, const Quaternion& cameraRotation) const;
    Bounds bounds() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float NextFloat();  // 0..1
    void Spawn(const Vector3& at);

    std::vector<Particle> m_particles;
    bool m_emitting = false;
    float m_cycleTime = 0.0f;
    float m_rateDebt = 0.0f;
    float m_distanceDebt = 0.0f;
    Vector3 m_lastPosition{0.0f};
    bool m_hasLastPosition = false;
    std::uint64_t m_state = 0;
};

}  // namespace engine
