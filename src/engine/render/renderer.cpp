/*
 * Collects a scene's cameras, lights, mesh renderers and particle systems and turns them into one
 * RenderFrame per render phase. RenderNow fills in the light and environment, sorts the cameras
 * and calls BuildPass for each, which culls objects and groups the survivors through a
 * BatchBuilder. The main camera's pass also fits the shadow box and gathers casters. Batches point
 * into the builders' storage and at meshes and textures, so all of these must stay alive and
 * unchanged until the backend has rendered the frame.
 */
#include "engine/render/renderer.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"

#include <stb/stb_image_write.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Weak: the renderers own their backend, so a GL backend goes away with the last scene that
// uses it, while its context still exists, not at process exit.
std::weak_ptr<RenderBackend>& DefaultBackendSlot() {
    static std::weak_ptr<RenderBackend> backend;
    return backend;
}

template <class T>
void AddUnique(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <class T>
void RemoveItem(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

// The layer is wrapped to 0..31 so the shift stays defined; layer 33 tests the same bit as layer
// 1.
bool InMask(std::uint32_t mask, int layer) { return (mask >> (static_cast<unsigned>(layer) & 31u)) & 1u; }

}  // namespace

void Renderer::BatchBuilder::Reset() {
    // Clears the instance lists but keeps the entries, so their memory is reused next frame.
    // Entries past the used count are already empty, having been cleared by an earlier Reset.
    for (std::size_t i = 0; i < used; ++i) entries[i].instances.clear();
    index.clear();
    used = 0;
}

// Finds or opens the batch for this mesh, texture and flag set. Colour and emission are left out
// of the key because they travel per instance, so differently tinted objects share a draw call.
// Fill the returned list before calling For again, as a new batch may grow the entries.
std::vector<DrawInstance>& Renderer::BatchBuilder::For(const Mesh& mesh, const Material& material, bool castShadows) {
    // The flags pack into one number: a transparent, unlit batch that casts no shadows gets 3.
    const BatchKey key{mesh.id(), material.texture ? material.texture->id : 0u,
                       static_cast<std::uint8_t>((material.blend == BlendMode::Transparent ? 1 : 0) |
                                                 (material.unlit ? 2 : 0) | (castShadows ? 4 : 0))};
    auto [it, added] = index.try_emplace(key, used);
    if (added) {
        if (used == entries.size()) entries.emplace_back();
        Entry& e = entries[used++];
        e.batch = DrawBatch{};
        e.batch.mesh = &mesh;
        e.batch.texture = material.texture.get();
        e.batch.blend = material.blend;
        e.batch.unlit = material.unlit;
        e.batch.castShadows = castShadows;
    }
    return entries[it->second].instances;
}

// Scans the entries twice, so opaque batches come first and each group keeps the order in which
// its batches were opened.
void Renderer::BatchBuilder::Emit(std::vector<DrawBatch>& out) {
    out.clear();
    for (int pass = 0; pass < 2; ++pass) {  // opaque, then transparent
        for (std::size_t i = 0; i < used; ++i) {
            Entry& e = entries[i];
            if ((e.batch.blend == BlendMode::Transparent) != (pass == 1) || e.instances.empty()) continue;
            // The pointer is taken only now, when the list is complete; an earlier one could
            // dangle after a push_back reallocated the list.
            e.batch.instances = e.instances.data();
            e.batch.count = e.instances.size();
            out.push_back(e.batch);
        }
    }
}

Renderer::Renderer(Scene& scene) : m_scene(scene) {
    // Read once at construction, so changing the default later does not affect renderers that
    // already exist.
    m_backend = DefaultBackendSlot().lock();
    // No backend installed: nothing will show what is built, so nothing is.
    if (!m_backend) m_backend = std::make_shared<NullRenderBackend>(false);
}

Renderer::~Renderer() = default;

// The slot holds only a weak reference, so the caller must keep the backend alive until a renderer
// has taken it.
void Renderer::SetDefaultBackend(std::shared_ptr<RenderBackend> backend) { DefaultBackendSlot() = std::move(backend); }
std::shared_ptr<RenderBackend> Renderer::DefaultBackend() { return DefaultBackendSlot().lock(); }

void Renderer::SetBackend(std::shared_ptr<RenderBackend> backend) {
    // A null argument falls back to the non-counting null backend, so other methods can use
    // m_backend without a check.
    m_backend = backend ? std::move(backend) : std::make_shared<NullRenderBackend>(false);
}

Camera* Renderer::mainCamera() const {
    for (Camera* c : m_cameras)
        if (c->CompareTag("MainCamera")) return c;
    // With no tagged camera the first in the list is used, which after RenderNow's sort is the
    // first one drawn.
    return m_cameras.empty() ? nullptr : m_cameras.front();
}

void Renderer::AddMeshRenderer(MeshRenderer& r) {
    // A slot of -1 means "not listed", so adding a renderer twice does nothing.
    if (r.m_slot != static_cast<std::size_t>(-1)) return;
    r.m_slot = m_meshRenderers.size();
    m_meshRenderers.push_back(&r);
}

void Renderer::RemoveMeshRenderer(MeshRenderer& r) {
    // Also covers renderers disabled after OnSceneClosing emptied the list: their old slot is now
    // out of range.
    if (r.m_slot >= m_meshRenderers.size() || m_meshRenderers[r.m_slot] != &r) return;
    MeshRenderer* last = m_meshRenderers.back();
    // Fills the gap with the last element, so removal takes constant time but changes the order:
    // taking A out of A, B, C leaves C, B.
    m_meshRenderers[r.m_slot] = last;
    last->m_slot = r.m_slot;
    m_meshRenderers.pop_back();
    // Must come last, because r may itself be the last element, whose slot was just rewritten
    // above.
    r.m_slot = static_cast<std::size_t>(-1);
}

void Renderer::AddCamera(Camera& camera) { AddUnique(m_cameras, camera); }
void Renderer::RemoveCamera(Camera& camera) { RemoveItem(m_cameras, camera); }
void Renderer::AddLight(Light& light) { AddUnique(m_lights, light); }
void Renderer::RemoveLight(Light& light) { RemoveItem(m_lights, light); }
void Renderer::AddParticleSystem(ParticleSystem& system) { AddUnique(m_particles, system); }
void Renderer::RemoveParticleSystem(ParticleSystem& system) { RemoveItem(m_particles, system); }

void Renderer::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Render) RenderNow();
}

void Renderer::OnSceneClosing() {
    m_meshRenderers.clear();
    m_cameras.clear();
    m_lights.clear();
    m_particles.clear();
    // Drops the frame's batches and overlay pointer along with the lists, as they refer to things
    // owned elsewhere.
    m_frame = RenderFrame{};
}

void Renderer::FitShadow(const Camera& camera, const Light& light, float nearDepth, float farDepth) {
    // Fit an orthographic box, seen from the light, around the slice of the camera's view that
    // holds what it sees (at most the shadow distance deep); casters up to kCasterReach behind
    // that box still cast into it.
    constexpr float kCasterReach = 60.0f;
    const Vector3 dir = glm::normalize(light.transform().forward());
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const float n = std::max(nearDepth, std::max(camera.nearClipPlane, 1e-3f));
    // With visible depths 5 to 80, a far plane of 1000 and a shadow distance of 50, the slice runs
    // from 5 to 55. The final max keeps it from becoming empty.
    const float f = std::max(std::min({farDepth, camera.farClipPlane, n + light.shadowDistance}), n + 0.01f);
    Matrix4x4 projection;
    if (camera.orthographic) {
        const float h = camera.orthographicSize, a = camera.aspect();
        projection = glm::ortho(-h * a, h * a, -h, h, n, f);
    } else {
        projection = glm::perspective(glm::radians(camera.fieldOfView), camera.aspect(), n, f);
    }
    const Matrix4x4 inverse = glm::inverse(projection * view);
    Vector3 corners[8];
    Vector3 center{0.0f};
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sign of x, y and z, which walks the eight corners of
        // clip space. The divide by w below undoes the perspective.
        Vector4 p = inverse * Vector4((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        corners[i] = Vector3(p) / p.w;
        center += corners[i] / 8.0f;
    }
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // uses forward instead.
    const Vector3 up = std::abs(dir.y) > 0.95f ? Vec3::forward : Vec3::up;
    // How far back the eye sits does not matter, since the orthographic box is fitted to the
    // corners afterwards.
    const Matrix4x4 lightView = glm::lookAt(center - dir, center, up);
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vector3& c : corners) {
        const Vector3 p = Vector3(lightView * Vector4(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // View space looks down -z: near is -hi.z, far is -lo.z.
    const Matrix4x4 lightProjection = glm::ortho(lo.x, hi.x, lo.y, hi.y, -hi.z - kCasterReach, -lo.z + 1.0f);
    m_frame.light.shadowViewProjection = lightProjection * lightView;
}

// Fills one camera's pass. A non-null shadowLight also makes it fit the shadow matrix and fill
// m_shadowBuilder, which takes two loops over the mesh renderers because the fit needs the depth
// range of everything visible.
void Renderer::BuildPass(const Camera& camera, const Light* shadowLight, BatchBuilder& builder, CameraPass& pass) {
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.position = camera.transform().position();
    pass.viewport = camera.pixelRect();
    pass.clear = camera.clearFlags != CameraClearFlags::Nothing;
    pass.overUi = camera.drawOverUi;
    pass.clearColor = camera.clearFlags == CameraClearFlags::Skybox ? environment.skyColor : camera.backgroundColor;

    const FrustumPlanes planes = ExtractFrustumPlanes(pass.projection * pass.view);
    const Vector3 forward = camera.transform().forward();
    float nearest = std::numeric_limits<float>::max(), farthest = -std::numeric_limits<float>::max();
    const bool withShadows = shadowLight != nullptr;
    // Parallel to m_meshRenderers by index, so the list must not change between the two loops.
    if (withShadows) m_boxes.resize(m_meshRenderers.size());

    builder.Reset();
    for (std::size_t i = 0; i < m_meshRenderers.size(); ++i) {
        MeshRenderer* r = m_meshRenderers[i];
        if (!r->mesh || !InMask(camera.cullingMask, r->gameObject().layer)) {
            if (withShadows) m_boxes[i].extents = Vector3(-1.0f);  // marks "skip"
            continue;
        }
        const Matrix4x4& model = r->transform().localToWorldMatrix();
        const Bounds box = TransformBounds(model, r->mesh->bounds());
        // Stored before the frustum test, so an object out of view can still cast a shadow into
        // it.
        if (withShadows) m_boxes[i] = box;
        if (!TestPlanesAABB(planes, box)) continue;
        builder.For(*r->mesh, r->material, r->castShadows).push_back({model, r->material.color, r->material.emission});
        if (withShadows) {
            const float depth = glm::dot(box.center - pass.position, forward);
            // Half the box's size along the view direction. Looking along z, extents (1, 2, 3)
            // centred 10 ahead cover depths 7 to 13.
            const float reach = glm::dot(glm::abs(forward), box.extents);
            nearest = std::min(nearest, depth - reach);
            farthest = std::max(farthest, depth + reach);
        }
    }
    // False when no mesh was visible, as nearest then still exceeds farthest; there is nothing to
    // receive shadows.
    if (withShadows && nearest <= farthest) {
        FitShadow(camera, *shadowLight, nearest, farthest);
        const FrustumPlanes lightPlanes = ExtractFrustumPlanes(m_frame.light.shadowViewProjection);
        for (std::size_t i = 0; i < m_meshRenderers.size(); ++i) {
            MeshRenderer* r = m_meshRenderers[i];
            // Transparent materials cast no shadow, and a negative extent marks a renderer the
            // first loop skipped.
            if (!r->castShadows || r->material.blend != BlendMode::Opaque || m_boxes[i].extents.x < 0.0f) continue;
            if (!TestPlanesAABB(lightPlanes, m_boxes[i])) continue;
            m_shadowBuilder.For(*r->mesh, r->material, true)
                .push_back({r->transform().localToWorldMatrix(), r->material.color, r->material.emission});
        }
    }
    const Quaternion cameraRotation = camera.transform().rotation();
    // Particles follow the meshes, so batches they open are emitted after the transparent mesh
    // batches. Passing false for castShadows matches the shadow loop, which never looks at them.
    for (ParticleSystem* ps : m_particles) {
        if (ps->particleCount() == 0 || !InMask(camera.cullingMask, ps->gameObject().layer)) continue;
        if (!TestPlanesAABB(planes, ps->bounds())) continue;
        const MeshPtr mesh = ps->mesh();
        ps->AppendInstances(builder.For(*mesh, ps->material(), false), cameraRotation);
    }
    builder.Emit(pass.batches);
}

void Renderer::RenderNow() {
    if (!m_backend->WantsFrames()) {
        m_backend->SkipFrame();
        return;
    }
    m_frame.size = {Screen::width(), Screen::height()};
    m_frame.overlay = m_overlaySource ? m_overlaySource() : nullptr;
    m_frame.environment.skyColor = environment.skyColor;
    m_frame.environment.ambientSky = environment.ambientSky * environment.ambientIntensity;
    m_frame.environment.ambientGround = environment.ambientGround * environment.ambientIntensity;

    Light* light = mainLight();
    // Reset to defaults first, so a light that has gone leaves nothing behind in the reused frame.
    m_frame.light = LightData{};
    if (light) {
        m_frame.light.enabled = true;
        m_frame.light.direction = glm::normalize(light->transform().forward());
        m_frame.light.color = light->color;
        m_frame.light.intensity = light->intensity;
        m_frame.light.shadows = light->shadows != LightShadows::None;
        m_frame.light.shadowStrength = light->shadowStrength;
    }

    // Depth may change at any time, so the order is settled per frame; cameras drawn over the UI
    // come after all the others, so the backend can put the overlay between the two groups.
    std::stable_sort(m_cameras.begin(), m_cameras.end(), [](const Camera* a, const Camera* b) {
        if (a->drawOverUi != b->drawOverUi) return b->drawOverUi;
        return a->depth < b->depth;
    });
    // Asked for after the sort, because the untagged fallback depends on the list's order.
    Camera* shadowCamera = mainCamera();
    m_shadowBuilder.Reset();

    // Each camera has its own builder because every pass's instances must survive until Render.
    // The builders never shrink, which keeps their buffers for later frames.
    if (m_builders.size() < m_cameras.size()) m_builders.resize(m_cameras.size());
    m_frame.passes.resize(m_cameras.size());
    for (std::size_t i = 0; i < m_cameras.size(); ++i) {
        const bool withShadows = m_frame.light.shadows && m_cameras[i] == shadowCamera;
        BuildPass(*m_cameras[i], withShadows ? light : nullptr, m_builders[i], m_frame.passes[i]);
    }
    // Written even when no pass cast shadows, which clears last frame's shadow batches.
    m_shadowBuilder.Emit(m_frame.shadowBatches);
    m_backend->Render(m_frame);
}

bool Renderer::Screenshot(const std::string& path) {
    Image image;
    if (!m_backend->ReadPixels(image) || image.width <= 0 || image.height <= 0) {
        Log::Error("screenshot {}: the {} renderer has no pixels to save", path, m_backend->name());
        return false;
    }
    // Bytes per row of tightly packed RGBA: 640 pixels take 2560.
    const int stride = image.width * 4;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), stride)) {
        Log::Error("screenshot {}: could not write the file", path);
        return false;
    }
    Log::Info("screenshot {} ({}x{})", path, image.width, image.height);
    return true;
}

}  // namespace engine
