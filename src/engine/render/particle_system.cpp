/*
 * Emits, moves and retires particles on the CPU and turns the live ones into instances the
 * renderer can batch. Emission comes from Play's burst, direct Emit calls and the time and
 * distance rates in Simulate, and all of it ends in Spawn, which applies the particle cap. Update
 * drives Simulate, which ages old particles before adding new ones, so a new particle starts its
 * first frame at age zero. The renderer then reads mesh, material, bounds and AppendInstances,
 * none of which change the simulation.
 */
#include "engine/render/particle_system.h"

#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

void ParticleSystem::Load(const ConfigReader& r, TemplateContext&) {
    r.Field("maxParticles", maxParticles);
    r.Field("startLifetime", startLifetime);
    if (r.Has("startSpeed")) {
        float speed = 0.0f;
        r.Field("startSpeed", speed);
        // The single speed sets both ends first, so a min or max given beside it still wins:
        // startSpeed 5 with startSpeedMax 8 gives a range of 5 to 8.
        startSpeedMin = startSpeedMax = speed;
    }
    r.Field("startSpeedMin", startSpeedMin);
    r.Field("startSpeedMax", startSpeedMax);
    r.Field("startSize", startSize);
    r.Field("endSizeFactor", endSizeFactor);
    r.Field("startColor", startColor);
    // Copied before the second colour is read, so a template that names only startColor gets one
    // uniform colour instead of a blend towards white.
    startColor2 = startColor;
    r.Field("startColor2", startColor2);
    r.Field("gravity", gravity);
    r.Field("rateOverTime", rateOverTime);
    r.Field("rateOverDistance", rateOverDistance);
    r.Field("coneAngle", coneAngle);
    r.Field("shapeRadius", shapeRadius);
    r.Field("burstCount", burstCount);
    r.Field("duration", duration);
    r.Field("looping", looping);
    r.Field("playOnAwake", playOnAwake);
    r.Field("unlit", unlit);
    int seedValue = static_cast<int>(seed);
    r.Field("seed", seedValue);
    // The seed passes through a signed int, and a negative value wraps modulo 2^32, so -1 becomes
    // 4294967295.
    seed = static_cast<std::uint32_t>(seedValue);
    if (r.Has("shape")) {
        std::string name;
        r.Field("shape", name);
        if (name == "billboard")
            shape = ParticleShape::Billboard;
        else if (name == "cube")
            shape = ParticleShape::Cube;
        else
            r.Fail(r.FieldPath("shape"), "expected \"billboard\" or \"cube\"");
    }
}

float ParticleSystem::NextFloat() {
    // splitmix64: small, fast and good enough for sparks.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly. The largest result is 16777215/16777216,
    // so 1.0 is never returned.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Awake() {
    // Seeding has to come before Play, because the opening burst already draws from the sequence.
    m_state = seed;
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { scene().Service<Renderer>().AddParticleSystem(*this); }
void ParticleSystem::OnDisable() {
    // Looks the service up without relying on it being there, and skips the removal when there is
    // no Renderer.
    if (Renderer* renderer = scene().FindService<Renderer>()) renderer->RemoveParticleSystem(*this);
}

void ParticleSystem::Play() {
    m_emitting = true;
    m_cycleTime = 0.0f;
    m_rateDebt = 0.0f;
    m_distanceDebt = 0.0f;
    // Forgets where the last run ended; otherwise the first step would lay a trail from the old
    // position to the new one.
    m_hasLastPosition = false;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    m_emitting = false;
    if (clear) m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = transform().position();
    for (int i = 0; i < count; ++i) Spawn(origin);
}

void ParticleSystem::Spawn(const Vector3& at) {
    // At the cap the request is dropped before any random number is drawn, so refused particles do
    // not advance the sequence.
    if (static_cast<int>(m_particles.size()) >= maxParticles) return;
    Particle p;
    // A direction inside the cone around the object's up.
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    // Picking the cosine uniformly, not the angle, spreads directions evenly over the cone's cap
    // instead of crowding them at the axis. At 180 degrees cosMax is -1 and the whole sphere is
    // covered.
    const float cosTheta = 1.0f - NextFloat() * (1.0f - cosMax);
    // The max guards the square root against a tiny negative value from rounding.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = NextFloat() * 6.2831853f;
    const Vector3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    const Vector3 dir = transform().rotation() * local;
    p.position = at + dir * (shapeRadius * NextFloat());
    p.velocity = dir * (startSpeedMin + (startSpeedMax - startSpeedMin) * NextFloat());
    // Varies the lifetime by 25 percent either way. The floor keeps it above zero because
    // AppendInstances divides by it.
    p.lifetime = std::max(startLifetime * (0.75f + 0.5f * NextFloat()), 1e-3f);
    p.size = startSize * (0.7f + 0.6f * NextFloat());
    p.color = Color::Lerp(startColor, startColor2, NextFloat());
    p.spin = Vector3(NextFloat() - 0.5f, NextFloat() - 0.5f, NextFloat() - 0.5f) * 540.0f;
    p.angles = Vector3(NextFloat(), NextFloat(), NextFloat()) * 360.0f;
    m_particles.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : m_particles) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already affects this step's
        // movement.
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        p.angles += p.spin * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!m_emitting) return;
    const Vector3 position = transform().position();
    if (rateOverTime > 0.0f) {
        // Fractions of a particle carry over between steps: at 10 per second and 0.25 s steps the
        // debt reaches 2.5, two spawn and 0.5 stays.
        m_rateDebt += rateOverTime * dt;
        while (m_rateDebt >= 1.0f) {
            Spawn(position);
            m_rateDebt -= 1.0f;
        }
    }
    if (rateOverDistance > 0.0f && m_hasLastPosition) {
        const Vector3 from = m_lastPosition;
        const float moved = glm::length(position - from);
        const float before = m_distanceDebt;
        m_distanceDebt += moved * rateOverDistance;
        // Spread the new particles along the path so a fast emitter leaves an even trail.
        const int count = static_cast<int>(m_distanceDebt);
        // Each particle goes where the running debt crosses a whole number. With 0.5 owed, 1 m
        // moved and a rate of 2 per metre, the debt is 2.5 and two particles land at 0.25 and 0.75
        // of the path.
        for (int i = 0; i < count; ++i) {
            const float t =
                moved > 0.0f ? ((static_cast<float>(i) + 1.0f - before) / (moved * rateOverDistance)) : 1.0f;
            Spawn(glm::mix(from, position, std::clamp(t, 0.0f, 1.0f)));
        }
        m_distanceDebt -= static_cast<float>(count);
    }
    m_lastPosition = position;
    m_hasLastPosition = true;

    m_cycleTime += dt;
    if (m_cycleTime >= duration) {
        if (looping) {
            // Keeps the overshoot so cycles do not drift: 1.1 s into a 1 s cycle continues at 0.1.
            // The floor avoids a modulo by zero.
            m_cycleTime = std::fmod(m_cycleTime, std::max(duration, 1e-3f));
            if (burstCount > 0) Emit(burstCount);
        } else {
            m_emitting = false;
        }
    }
}

MeshPtr ParticleSystem::mesh() const {
    return Primitives::Get(shape == ParticleShape::Cube ? PrimitiveType::Box : PrimitiveType::Quad);
}

namespace {
// A soft round dot, so billboards read as sparks and puffs rather than squares.
TexturePtr SoftDot() {
    // Built on first use and then shared, so billboard systems have the same texture and can fall
    // into the same batch.
    static const TexturePtr dot = [] {
        auto t = std::make_shared<Texture>();
        constexpr int kSize = 32;
        t->width = t->height = kSize;
        t->rgba.resize(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Opaque out to 0.6 of the radius, then falling to zero at the rim. At 0.8 the
                // value is 0.5, which squaring below turns into an alpha of 63.
                const float a = std::clamp((1.0f - d) * 2.5f, 0.0f, 1.0f);
                std::uint8_t* px = &t->rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
                px[0] = px[1] = px[2] = 255;
                px[3] = static_cast<std::uint8_t>(a * a * 255.0f);
            }
        }
        return TexturePtr(t);
    }();
    return dot;
}
}  // namespace

Material ParticleSystem::material() const {
    Material m;
    // No colour is set here, since each particle carries its own in its DrawInstance.
    if (shape == ParticleShape::Billboard) m.texture = SoftDot();
    m.unlit = unlit;
    m.blend = BlendMode::Transparent;
    return m;
}

void ParticleSystem::AppendInstances(std::vector<DrawInstance>& out, const Quaternion& cameraRotation) const {
    for (const Particle& p : m_particles) {
        // Stays below 1 because Simulate has already erased particles that reached their lifetime.
        const float t = p.age / p.lifetime;
        const float size = p.size * LerpUnclamped(1.0f, endSizeFactor, t);
        if (size <= 0.0f) continue;
        const Quaternion rotation = shape == ParticleShape::Cube ? EulerDegrees(p.angles) : cameraRotation;
        Matrix4x4 m = glm::translate(Matrix4x4(1.0f), p.position) * glm::mat4_cast(rotation);
        m = glm::scale(m, Vector3(size));
        Color c = p.color;
        // At 0.9 of its life a particle keeps 0.4 of its alpha.
        c.a *= std::min(1.0f, (1.0f - t) * 4.0f);  // fade out over the last quarter
        out.push_back({m, c, Color::Black()});
    }
}

Bounds ParticleSystem::bounds() const {
    if (m_particles.empty()) return Bounds(transform().position(), Vec3::zero);
    Bounds b(m_particles.front().position, Vec3::zero);
    float biggest = 0.0f;
    for (const Particle& p : m_particles) {
        b.Encapsulate(p.position);
        biggest = std::max(biggest, p.size);
    }
    // The box so far holds only particle centres, so it grows by a margin based on the largest
    // start size.
    b.Expand(biggest * 2.0f);
    return b;
}

}  // namespace engine
