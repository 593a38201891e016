#include "world/world_twister.h"

#include "config/static_data.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "world/inav_mesh_twistable.h"

#include <cmath>
#include <cstdint>

namespace {

engine::Ref<WorldTwister>& Cached() {
    static engine::Ref<WorldTwister> cached;
    return cached;
}

/// Whole periods of `delta` in halves: both sides truncated toward zero before the division, so
/// 50.5 away with a half size of 50.7 already counts as one.
std::int64_t TwistPosition(float delta, int half) {
    if (half <= 0) return 0;
    return static_cast<std::int64_t>(delta) / half;
}

/// Whole periods to move an object by along one axis. By the truncated rule alone an object
/// exactly half a period behind the centre (a tile's corner when the player stands on a grid
/// line) is sent half a period ahead and from there straight back, on every frame the player
/// stays; with a fractional half the same happens between the truncated and the true half. A
/// move from behind that the rule would undo on the next pass is made one period shorter, so
/// such an object stays behind.
std::int64_t Periods(float delta, int half, float size) {
    const std::int64_t k = TwistPosition(delta, half);
    if (k >= 0) return k;
    const float moved = delta - size * static_cast<float>(k);
    return TwistPosition(moved, half) == -k ? k + 1 : k;
}

}  // namespace

INavMeshTwistable* WorldTwister::Twister::navMeshTwistable() const {
    if (plainTwistable) return plainTwistable;
    return engine::RefCast<INavMeshTwistable>(twistableObject);
}

void WorldTwister::Twister::MoveTo(const engine::Vector3& position, const engine::Vector3& oldPosition) const {
    engine::Transform* t = transform.Get();
    if (!t) return;
    t->SetPosition(position);
    if (INavMeshTwistable* twistable = navMeshTwistable()) twistable->WarpByTwister(position, oldPosition);
}

WorldTwister* WorldTwister::Instance() {
    engine::Ref<WorldTwister>& cached = Cached();
    if (WorldTwister* live = cached.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    cached = scene ? scene->FindObjectOfType<WorldTwister>(true) : nullptr;
    return cached.Get();
}

void WorldTwister::Activate(bool active) {
    if (WorldTwister* instance = Instance()) instance->m_isTwisting = active;
}

void WorldTwister::Initialize(engine::Transform* centerTransform, const engine::Vector3& groundSize,
                              AgentSource getPlayerAgents) {
    center = centerTransform;
    if (centerTransform) m_centerPos = centerTransform->position();
    m_sizeX = groundSize.x;
    m_sizeZ = groundSize.z;
    m_halfSizeX = m_sizeX * 0.5f;
    m_halfSizeZ = m_sizeZ * 0.5f;
    // A period under 2 would make the truncated half 0 and the division meaningless.
    m_halfX = m_sizeX >= 2.0f ? static_cast<int>(m_halfSizeX) : 0;
    m_halfZ = m_sizeZ >= 2.0f ? static_cast<int>(m_halfSizeZ) : 0;
    if (m_halfX == 0 || m_halfZ == 0)
        engine::Log::Warning("WorldTwister: ground size ({}, {}) is below 2 on an axis; that axis does not wrap",
                             groundSize.x, groundSize.z);
    m_getPlayerAgents = std::move(getPlayerAgents);
}

void WorldTwister::RegisterTwister(engine::Transform& target, INavMeshTwistable* twistable) {
    Twister twister;
    twister.transform = &target;
    if (auto* object = dynamic_cast<engine::Object*>(twistable))
        twister.twistableObject = object;
    else
        twister.plainTwistable = twistable;
    m_twisters.push_back(std::move(twister));
}

void WorldTwister::ResetWorld() {
    if (engine::Transform* root = world.Get()) root->SetPosition(engine::Vec3::zero);
    m_twisters.clear();
    m_twistersTrash.clear();
}

engine::Vector3 WorldTwister::CenterPosition() {
    if (engine::Transform* c = center.Get()) m_centerPos = c->position();
    return m_centerPos;
}

void WorldTwister::UpdateWorld() {
    engine::Transform* root = world.Get();
    if (!root) return;
    bool moved = false;
    engine::Vector3 c = CenterPosition();
    if (m_halfX > 0) {
        if (c.x < -m_halfSizeX) {
            root->SetPosition(root->position() + engine::Vector3(m_sizeX, 0.0f, 0.0f));
            moved = true;
        } else if (c.x > m_sizeX + m_halfSizeX) {
            root->SetPosition(root->position() - engine::Vector3(m_sizeX, 0.0f, 0.0f));
            moved = true;
        }
    }
    c = CenterPosition();
    if (m_halfZ > 0) {
        if (c.z < -m_halfSizeZ) {
            root->SetPosition(root->position() + engine::Vector3(0.0f, 0.0f, m_sizeZ));
            moved = true;
        } else if (c.z > m_sizeZ + m_halfSizeZ) {
            root->SetPosition(root->position() - engine::Vector3(0.0f, 0.0f, m_sizeZ));
            moved = true;
        }
    }
    if (moved) ++m_shiftCount;
    if (!moved || !m_getPlayerAgents) return;
    for (engine::NavMeshAgent* agent : m_getPlayerAgents())
        if (agent) agent->Warp(agent->transform().position());
}

void WorldTwister::UpdateTwisters() {
    const engine::Vector3 c = CenterPosition();
    for (std::size_t i = 0; i < m_twisters.size(); ++i) {
        const Twister& twister = m_twisters[i];
        engine::Transform* t = twister.transform.Get();
        if (!t) {
            m_twistersTrash.push_back(i);
            continue;
        }
        const engine::Vector3 p = t->position();
        const engine::Vector3 d = p - c;
        const std::int64_t kx = Periods(d.x, m_halfX, m_sizeX);
        const std::int64_t kz = Periods(d.z, m_halfZ, m_sizeZ);
        if (kx == 0 && kz == 0) continue;
        const engine::Vector3 moved =
            p - engine::Vector3(m_sizeX * static_cast<float>(kx), 0.0f, m_sizeZ * static_cast<float>(kz));
        twister.MoveTo(moved, p);
        ++m_objectShiftCount;
    }
    if (m_twistersTrash.empty()) return;
    // Removal waits for the end of the pass; one compaction keeps the others in order.
    std::size_t write = 0, trash = 0;
    for (std::size_t read = 0; read < m_twisters.size(); ++read) {
        if (trash < m_twistersTrash.size() && m_twistersTrash[trash] == read) {
            ++trash;
            continue;
        }
        if (write != read) m_twisters[write] = std::move(m_twisters[read]);
        ++write;
    }
    m_twisters.resize(write);
    m_twistersTrash.clear();
}

void WorldTwister::Update() {
    if (!m_isTwisting || StaticData::isLevelCompleted) return;
    UpdateWorld();
    UpdateTwisters();
}

void WorldTwister::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "world", world);
    ctx.Reference(r, "center", center);
}
