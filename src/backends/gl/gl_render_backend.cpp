/*
 * Draws a prepared RenderFrame with OpenGL into the default framebuffer. Render first packs the
 * instances of all the frame's batches into one buffer, then fills the shadow map if the light
 * casts shadows, then runs each camera pass and puts the overlay on top or just before the first
 * pass marked overUi. The batches' start positions are kept in a list in upload order, so the
 * passes must walk their batches in that same order. Meshes and textures are uploaded on first use
 * and cached by id. The steps share GL state such as blending, depth writes and scissor, which
 * each step puts back for the next one.
 */
#include <epoxy/gl.h>

#include "backends/gl/gl_render_backend.h"

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_draw_list.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// A mat4 takes 64 bytes and two vec4 take 32, which makes 96. BindInstances uses this size as its
// stride, so a new field in DrawInstance needs a matching change there and in the shaders.
static_assert(sizeof(DrawInstance) == 96, "the instance layout below expects mat4 + two colours");
// Two floats of position, two of uv and four of colour are 8 * 4 = 32 bytes. The attribute setup
// in Init reads colours as floats, so packing them into bytes must change both places.
static_assert(sizeof(ui::UiVertex) == 32, "the overlay layout below expects pos, uv, colour");

// Side of the square shadow map in texels. RenderPass hands 1 / 2048 to the shader as the texel
// size, so the filter width follows when this changes.
constexpr int kShadowMapSize = 2048;

// The cofactor columns point the same way as the inverse transpose without a division. With scale
// (2, 1, 1) they are (1, 0, 0), (0, 2, 0) and (0, 0, 2), so the normal's x shrinks relative to y
// and z. The result is not unit length; the fragment shader normalises it. Attribute locations 0
// to 8 must match MeshFor and BindInstances.
const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform mat4 uShadowViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec4 vShadow;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The cofactor matrix transforms normals correctly under non-uniform scale.
    vec3 a = iModel0.xyz, b = iModel1.xyz, c = iModel2.xyz;
    mat3 cofactor = mat3(cross(b, c), cross(c, a), cross(a, b));
    float handed = dot(a, cross(b, c)) < 0.0 ? -1.0 : 1.0;
    vNormal = cofactor * aNormal * handed;
    vUv = aUv;
    vColor = iColor;
    vEmission = iEmission.rgb * iEmission.a;
    vShadow = uShadowViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// The squared wrap term gives 1 facing the light, 0.25 at a right angle and 0 facing away.
// ShadowFactor averages 25 comparisons reaching 1.7 texels each way, and returns 1 (fully lit)
// outside the map. Its depth bias grows from 0.0006 when facing the light to 0.0031 at grazing
// angles, where a texel covers more depth. The flip on gl_FrontFacing relies on the winding set in
// RenderPass and lights the back of meshes drawn without culling.
const char* kSceneFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in vec4 vShadow;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLit;
uniform int uShadows;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uTexture;
out vec4 outColor;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

float ShadowFactor(float ndl) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0006 + 0.0025 * (1.0 - clamp(ndl, 0.0, 1.0));
    float sum = 0.0;
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel * 0.85, p.z - bias));
    return sum / 25.0;
}

void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 albedo = ToLinear(base.rgb);
    vec3 color;
    if (uLit == 0) {
        color = albedo + ToLinear(vEmission);
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float ndl = dot(n, -uLightDirection);
        float wrap = ndl * 0.5 + 0.5;
        float diffuse = wrap * wrap;
        float shadow = 1.0;
        if (uShadows != 0) shadow = mix(1.0, ShadowFactor(ndl), uShadowStrength);
        // Faces turned from the light are already dark; the map only darkens the lit side.
        float lit = diffuse * mix(1.0, shadow, smoothstep(-0.1, 0.2, ndl));
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        color = albedo * (ambient * 0.45 + uLightColor * lit * 0.8) + ToLinear(vEmission);
    }
    outColor = vec4(pow(clamp(color, 0.0, 1.0), vec3(1.0 / 2.2)), base.a);
}
)";

// Uses the same attribute locations as the scene shader, so a mesh's vertex array and
// BindInstances serve both programs. Normals, uvs and colours stay bound but unread.
const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uShadowViewProjection;
void main() {
    gl_Position = uShadowViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Empty on purpose: the shadow framebuffer has no colour attachment, and depth is written without
// the shader's help.
const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// Maps pixels to clip space with the origin at the bottom left. On a 540 by 960 screen (0, 0)
// becomes (-1, -1) and (270, 480) becomes (0, 0). The clip rectangles given to glScissor use the
// same origin.
const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = vColor * texture(uTexture, vUv); }
)";

// Returns 0 on failure, after logging the driver's message; GL gives no real shader that name, so
// callers can test it like a flag.
GLuint Compile(GLenum type, const char* source, const char* label) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("GL renderer: the {} shader does not compile: {}", label, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Builds both stages before testing either, so errors in both shaders reach the log in one run.
// Returns 0 on failure, like Compile.
GLuint Link(const char* vertex, const char* fragment, const char* label) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, label);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, label);
    if (!vs || !fs) return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so this just marks them; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("GL renderer: the {} program does not link: {}", label, log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Uses the same 2.2 exponent as ToLinear in the scene shader, so light and ambient colours meet
// the surface colours in one space: 0.5 becomes about 0.22. Alpha is dropped.
Vector3 Linear(const Color& c) { return glm::pow(Vector3(c.r, c.g, c.b), Vector3(2.2f)); }

// The GL objects of one uploaded mesh. The vertex array also remembers the index buffer and which
// attributes advance per instance.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
};

// A GL texture and the version of the pixels it holds; TextureFor compares that version to decide
// whether to upload again.
struct GpuTexture {
    GLuint name = 0;
    std::uint32_t version = 0;
};

// Holds GL names, so the context that was current in Init must be current for each later call, the
// destructor included.
class GlRenderBackend final : public RenderBackend {
public:
    ~GlRenderBackend() override;
    bool Init();
    std::string name() const override { return "gl"; }
    void Render(const RenderFrame& frame) override;
    bool ReadPixels(Image& out) override;

private:
    const GpuMesh& MeshFor(const Mesh& mesh);
    GLuint TextureFor(std::uint32_t id, std::uint32_t version, int width, int height, const std::uint8_t* rgba,
                      std::unordered_map<std::uint32_t, GpuTexture>& cache);
    /// Uploads the instances of every batch into the instance buffer; returns each batch's offset.
    void UploadInstances(const RenderFrame& frame);
    // Call it with the target mesh's vertex array bound, since the attribute pointers are stored
    // there.
    void BindInstances(std::size_t firstInstance);
    void RenderShadowMap(const RenderFrame& frame);
    // The cursor indexes m_offsets and runs on from one pass to the next, so the caller must hand
    // the same variable to each pass in frame order.
    void RenderPass(const RenderFrame& frame, const CameraPass& pass, std::size_t& cursor);
    void RenderOverlay(const RenderFrame& frame);

    GLuint m_sceneProgram = 0, m_shadowProgram = 0, m_overlayProgram = 0;
    GLuint m_instanceBuffer = 0;
    // Counted in instances, not bytes. It grows and does not shrink.
    std::size_t m_instanceCapacity = 0;
    GLuint m_shadowFbo = 0, m_shadowMap = 0;
    // A single white texel, bound where a draw has no usable texture, so the shaders need no
    // untextured variant.
    GLuint m_white = 0;
    GLuint m_overlayVao = 0, m_overlayVertices = 0, m_overlayIndices = 0;
    std::unordered_map<std::uint32_t, GpuMesh> m_meshes;
    std::unordered_map<std::uint32_t, GpuTexture> m_textures;
    // Kept apart from m_textures so that a UI texture and a scene texture with equal ids do not
    // share an entry.
    std::unordered_map<std::uint32_t, GpuTexture> m_uiTextures;
    // First instance of each batch, shadow batches first, then the batches of each pass in order.
    // Refilled for each frame.
    std::vector<std::size_t> m_offsets;
    // Size of the last rendered frame, which ReadPixels reads back; zero until the first Render.
    Vector2Int m_lastSize{0};
    int m_drawCalls = 0;
};

// Also runs after an Init that stopped half way. Names not yet created are still 0, and GL ignores
// 0 in these delete calls.
GlRenderBackend::~GlRenderBackend() {
    for (auto& [id, m] : m_meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    for (auto* cache : {&m_textures, &m_uiTextures})
        for (auto& [id, t] : *cache) glDeleteTextures(1, &t.name);
    glDeleteTextures(1, &m_white);
    glDeleteTextures(1, &m_shadowMap);
    glDeleteFramebuffers(1, &m_shadowFbo);
    glDeleteBuffers(1, &m_instanceBuffer);
    glDeleteVertexArrays(1, &m_overlayVao);
    glDeleteBuffers(1, &m_overlayVertices);
    glDeleteBuffers(1, &m_overlayIndices);
    glDeleteProgram(m_sceneProgram);
    glDeleteProgram(m_shadowProgram);
    glDeleteProgram(m_overlayProgram);
}

// Must succeed before Render is called. On false the object is fit only for destruction, which
// releases whatever was made so far.
bool GlRenderBackend::Init() {
    m_sceneProgram = Link(kSceneVertex, kSceneFragment, "scene");
    m_shadowProgram = Link(kShadowVertex, kShadowFragment, "shadow");
    m_overlayProgram = Link(kOverlayVertex, kOverlayFragment, "overlay");
    if (!m_sceneProgram || !m_shadowProgram || !m_overlayProgram) return false;

    glGenBuffers(1, &m_instanceBuffer);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter wants mipmaps. With this one level the texture would count as
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenTextures(1, &m_shadowMap);
    glBindTexture(GL_TEXTURE_2D, m_shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // Positions beyond the map read depth 1, the far end, so the LEQUAL comparison passes there
    // and filter taps across the edge count as lit.
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    // The scene shader reads this texture through sampler2DShadow, which needs comparison mode.
    // With linear filtering the lookup can also blend neighbouring comparison results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowMap, 0);
    // There is no colour attachment, so drawing and reading colour are turned off; otherwise GL
    // 3.3 may report the framebuffer as incomplete. The setting belongs to this framebuffer and
    // leaves the default one alone.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("GL renderer: the shadow map framebuffer is incomplete");
        return false;
    }

    glGenVertexArrays(1, &m_overlayVao);
    glGenBuffers(1, &m_overlayVertices);
    glGenBuffers(1, &m_overlayIndices);
    glBindVertexArray(m_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_overlayVertices);
    // The vertex array records this binding, which is why RenderOverlay can fill the index buffer
    // after binding just the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_overlayIndices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ui::UiVertex),
                          reinterpret_cast<void*>(offsetof(ui::UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ui::UiVertex),
                          reinterpret_cast<void*>(offsetof(ui::UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ui::UiVertex),
                          reinterpret_cast<void*>(offsetof(ui::UiVertex, color)));
    glBindVertexArray(0);

    // Sampler uniforms keep their value in the program, so the units are set once: 0 for the
    // surface texture, 1 for the shadow map. glUniform acts on the program in use, hence the
    // switches.
    glUseProgram(m_sceneProgram);
    glUniform1i(glGetUniformLocation(m_sceneProgram, "uShadowMap"), 1);
    glUniform1i(glGetUniformLocation(m_sceneProgram, "uTexture"), 0);
    glUseProgram(m_overlayProgram);
    glUniform1i(glGetUniformLocation(m_overlayProgram, "uTexture"), 0);
    glUseProgram(0);
    // GL holds an error until it is read, so this one check covers the setup calls above.
    return glGetError() == GL_NO_ERROR;
}

// Uploads on the first call for an id and afterwards returns the cached entry, so geometry counts
// as fixed for its id. The reference stays valid when the map grows, because unordered_map does
// not move its elements. A first call leaves no vertex array bound; callers bind the returned one
// afterwards.
const GpuMesh& GlRenderBackend::MeshFor(const Mesh& mesh) {
    auto [it, added] = m_meshes.try_emplace(mesh.id());
    GpuMesh& g = it->second;
    if (!added) return g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vertices);
    glGenBuffers(1, &g.indices);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Locations 3 to 8 hold the four matrix columns, colour and emission. Divisor 1 advances them
    // once per instance instead of per vertex. Their pointers are left to BindInstances, as they
    // differ by batch.
    for (GLuint a = 3; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.indices().size());
    return g;
}

// Returns a texture with the given pixels, uploading when the id is new or its version changed. It
// binds on the active texture unit, so callers select unit 0 first; otherwise an upload could
// displace the shadow map on unit 1.
GLuint GlRenderBackend::TextureFor(std::uint32_t id, std::uint32_t version, int width, int height,
                                   const std::uint8_t* rgba, std::unordered_map<std::uint32_t, GpuTexture>& cache) {
    // Missing pixels give white without making a cache entry, so the real image is uploaded once
    // it arrives under the same id.
    if (width <= 0 || height <= 0 || !rgba) return m_white;
    auto [it, added] = cache.try_emplace(id);
    GpuTexture& t = it->second;
    if (added) {
        glGenTextures(1, &t.name);
        glBindTexture(GL_TEXTURE_2D, t.name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // The whole image is specified again rather than patched, so a new version may also have a
    // different size.
    if (added || t.version != version) {
        glBindTexture(GL_TEXTURE_2D, t.name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        t.version = version;
    }
    return t.name;
}

// Counts first so that one allocation holds the whole frame, then copies batch after batch. Shadow
// batches are copied even when shadows are off, which keeps the positions in m_offsets the same
// either way.
void GlRenderBackend::UploadInstances(const RenderFrame& frame) {
    std::size_t total = 0;
    for (const CameraPass& pass : frame.passes)
        for (const DrawBatch& b : pass.batches) total += b.count;
    for (const DrawBatch& b : frame.shadowBatches) total += b.count;
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    // At least doubles when it must grow, so slowly rising counts do not resize each frame. From
    // 100, a frame of 120 gives 200, while a frame of 500 gives 500.
    if (total > m_instanceCapacity) m_instanceCapacity = std::max(total, m_instanceCapacity * 2);
    // Orphan last frame's storage so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(std::max<std::size_t>(m_instanceCapacity, 1) * sizeof(DrawInstance)), nullptr,
                 GL_STREAM_DRAW);
    m_offsets.clear();
    std::size_t cursor = 0;
    auto upload = [&](const DrawBatch& b) {
        // Recorded for empty batches too, so that batch number and list index stay in step. Shadow
        // counts 3 and 2 followed by a pass batch of 4 give offsets 0, 3 and 5.
        m_offsets.push_back(cursor);
        if (b.count)
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(cursor * sizeof(DrawInstance)),
                            static_cast<GLsizeiptr>(b.count * sizeof(DrawInstance)), b.instances);
        cursor += b.count;
    };
    for (const DrawBatch& b : frame.shadowBatches) upload(b);
    for (const CameraPass& pass : frame.passes)
        for (const DrawBatch& b : pass.batches) upload(b);
}

// Points the instance attributes at a batch's first instance, because a GL 3.3 draw call takes no
// base instance. For first = 5 the base is 5 * 96 = 480 bytes, and the matrix columns start at
// 480, 496, 512 and 528.
void GlRenderBackend::BindInstances(std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    const std::size_t base = first * sizeof(DrawInstance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                              reinterpret_cast<void*>(base + c * sizeof(Vector4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                          reinterpret_cast<void*>(base + offsetof(DrawInstance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                          reinterpret_cast<void*>(base + offsetof(DrawInstance, emission)));
}

void GlRenderBackend::RenderShadowMap(const RenderFrame& frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // The scissor rectangle and the depth mask both affect glClear, so they are set before it; a
    // leftover rectangle would leave old depths in part of the map.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Both sides of a triangle cast a shadow, so flat meshes do so whichever way they face the
    // light.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on steep slopes. Together with
    // the shader's bias this keeps lit surfaces from shadowing themselves.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(m_shadowProgram);
    glUniformMatrix4fv(glGetUniformLocation(m_shadowProgram, "uShadowViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.light.shadowViewProjection));
    // The index fits m_offsets directly because UploadInstances puts the shadow batches first.
    for (std::size_t i = 0; i < frame.shadowBatches.size(); ++i) {
        const DrawBatch& b = frame.shadowBatches[i];
        if (!b.count || !b.mesh) continue;
        const GpuMesh& mesh = MeshFor(*b.mesh);
        glBindVertexArray(mesh.vao);
        BindInstances(m_offsets[i]);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++m_drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws one camera's batches into its viewport in the order given, advancing the cursor by one for
// each batch. Expects blending to be off on entry and leaves it off.
void GlRenderBackend::RenderPass(const RenderFrame& frame, const CameraPass& pass, std::size_t& cursor) {
    const GLint x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
    const GLsizei w = static_cast<GLsizei>(pass.viewport.width), h = static_cast<GLsizei>(pass.viewport.height);
    glViewport(x, y, w, h);
    // glClear ignores the viewport, so the scissor confines it; otherwise a small camera would
    // wipe the whole screen.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    if (pass.clear) {
        const Color& c = pass.clearColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Keeps the colours of earlier passes but drops their depth, so this camera draws over
        // them instead of being hidden by them.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The view mirrors z (the game's frame is left-handed), which turns outward faces clockwise.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);

    glUseProgram(m_sceneProgram);
    const Matrix4x4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(glGetUniformLocation(m_sceneProgram, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniformMatrix4fv(glGetUniformLocation(m_sceneProgram, "uShadowViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.light.shadowViewProjection));
    // Intensity scales the colour after it is made linear, so doubling it doubles the light.
    const Vector3 lightColor = frame.light.enabled ? Linear(frame.light.color) * frame.light.intensity : Vector3(0.0f);
    glUniform3fv(glGetUniformLocation(m_sceneProgram, "uLightDirection"), 1, glm::value_ptr(frame.light.direction));
    glUniform3fv(glGetUniformLocation(m_sceneProgram, "uLightColor"), 1, glm::value_ptr(lightColor));
    const Vector3 sky = Linear(frame.environment.ambientSky), ground = Linear(frame.environment.ambientGround);
    glUniform3fv(glGetUniformLocation(m_sceneProgram, "uAmbientSky"), 1, glm::value_ptr(sky));
    glUniform3fv(glGetUniformLocation(m_sceneProgram, "uAmbientGround"), 1, glm::value_ptr(ground));
    const bool shadows = frame.light.enabled && frame.light.shadows;
    glUniform1i(glGetUniformLocation(m_sceneProgram, "uShadows"), shadows ? 1 : 0);
    glUniform1f(glGetUniformLocation(m_sceneProgram, "uShadowStrength"), frame.light.shadowStrength);
    glUniform2f(glGetUniformLocation(m_sceneProgram, "uShadowTexel"), 1.0f / kShadowMapSize, 1.0f / kShadowMapSize);
    const GLint litLocation = glGetUniformLocation(m_sceneProgram, "uLit");
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_shadowMap);
    // Back to unit 0 before the loop, where the batch textures are bound and uploaded.
    glActiveTexture(GL_TEXTURE0);

    // Tracks the GL state to switch just when the blend mode changes between batches.
    bool blending = false;
    for (const DrawBatch& b : pass.batches) {
        // The cursor moves before the skip below, since empty batches have an offset as well.
        // Skipping first would shift the instances of the batches that follow.
        const std::size_t offset = m_offsets[cursor++];
        if (!b.count || !b.mesh) continue;
        const bool transparent = b.blend == BlendMode::Transparent;
        if (transparent != blending) {
            blending = transparent;
            if (blending) {
                glEnable(GL_BLEND);
                // Alpha has its own factors so that the target keeps its coverage: alpha 0.5 over
                // 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                // Transparent surfaces are still hidden by nearer opaque ones, but write no depth,
                // so they do not cut out what is drawn behind them later.
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        // With the light disabled everything takes the unlit path and shows its plain colour plus
        // emission, not a black scene.
        glUniform1i(litLocation, b.unlit || !frame.light.enabled ? 0 : 1);
        if (b.texture)
            glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture->id, b.texture->version, b.texture->width,
                                                    b.texture->height, b.texture->rgba.data(), m_textures));
        else
            glBindTexture(GL_TEXTURE_2D, m_white);
        // Billboards and flat parts are seen from both sides.
        if (b.mesh->name() == "quad" || b.mesh->name() == "plane")
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        const GpuMesh& mesh = MeshFor(*b.mesh);
        glBindVertexArray(mesh.vao);
        BindInstances(offset);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++m_drawCalls;
    }
    // The next pass assumes blending is off, and its depth clear has no effect while depth writes
    // are masked.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Draws the UI list in command order. The caller must have checked that frame.overlay is not null.
void GlRenderBackend::RenderOverlay(const RenderFrame& frame) {
    const ui::UiDrawList& list = *frame.overlay;
    if (list.commands.empty() || list.vertices.empty() || list.indices.empty()) return;
    // A camera pass may have left its own smaller viewport, while the overlay covers the whole
    // frame.
    glViewport(0, 0, frame.size.x, frame.size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_overlayProgram);
    glUniform2f(glGetUniformLocation(m_overlayProgram, "uScreen"), static_cast<float>(frame.size.x),
                static_cast<float>(frame.size.y));
    glBindVertexArray(m_overlayVao);
    // The vertex array does not keep the array buffer binding itself, so the buffer is bound by
    // hand before the upload; the index buffer comes with the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, m_overlayVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(ui::UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const ui::UiDrawCommand& cmd : list.commands) {
        // Skips commands that would read past the index list. With 36 indices, first 30 and count
        // 6 is drawn, first 33 and count 6 is not.
        if (!cmd.indexCount || cmd.firstIndex + cmd.indexCount > list.indices.size()) continue;
        if (cmd.clip) {
            // Nothing would be visible, and glScissor rejects negative sizes, which would leave
            // the previous command's rectangle in force.
            if (cmd.clipRect.width <= 0.0f || cmd.clipRect.height <= 0.0f) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(cmd.clipRect.x), static_cast<GLint>(cmd.clipRect.y),
                      static_cast<GLsizei>(cmd.clipRect.width + 0.5f),
                      static_cast<GLsizei>(cmd.clipRect.height + 0.5f));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const ui::UiTexture* t = cmd.texture;
        // A null texture, or one with fewer than width * height * 4 bytes, is drawn white, so the
        // upload does not read beyond the pixel array.
        glBindTexture(GL_TEXTURE_2D, t ? TextureFor(t->id, t->version, t->width, t->height,
                                                    t->rgba.size() >= std::size_t(t->width) * std::size_t(t->height) * 4
                                                        ? t->rgba.data()
                                                        : nullptr,
                                                    m_uiTextures)
                                       : m_white);
        // The last argument is a byte offset into the bound index buffer: firstIndex 30 becomes
        // 120.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::size_t(cmd.firstIndex) * sizeof(std::uint32_t)));
        ++m_drawCalls;
    }
    // Left on, the scissor would also clip the clears of later passes and frames.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// The upload must come first, because the shadow map and the passes look up their instances
// through m_offsets. The shadow map in turn must be filled before the passes sample it.
void GlRenderBackend::Render(const RenderFrame& frame) {
    m_drawCalls = 0;
    m_lastSize = frame.size;
    UploadInstances(frame);
    const bool shadows = frame.light.enabled && frame.light.shadows;
    if (shadows) RenderShadowMap(frame);
    // Pass batches follow the shadow batches in m_offsets, whether or not the shadow map was
    // drawn.
    std::size_t cursor = frame.shadowBatches.size();
    if (frame.passes.empty()) {
        // No camera: show the sky rather than whatever the buffer held.
        glViewport(0, 0, frame.size.x, frame.size.y);
        const Color& c = frame.environment.skyColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    bool overlayDrawn = false;
    for (const CameraPass& pass : frame.passes) {
        // The first pass marked overUi brings the overlay in before itself. The flag keeps later
        // such passes, and the fallback after the loop, from drawing it twice.
        if (pass.overUi && !overlayDrawn) {
            if (frame.overlay) RenderOverlay(frame);
            overlayDrawn = true;
        }
        RenderPass(frame, pass, cursor);
    }
    if (frame.overlay && !overlayDrawn) RenderOverlay(frame);
    glBindVertexArray(0);
    glUseProgram(0);
    m_stats = CountFrame(frame);
    // Replaces the counted figure with the draws really issued, which leave out skipped batches
    // and include shadow and overlay draws.
    m_stats.drawCalls = m_drawCalls;
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        // Static, so a fault that repeats each frame is logged once for the whole process.
        static bool reported = false;
        if (!reported) Log::Error("GL renderer: GL error 0x{:x} while drawing a frame", static_cast<unsigned>(error));
        reported = true;
    }
}

// Reads the last rendered frame, top row first. Call it after Render and before the buffers are
// swapped, as the back buffer's content is undefined after a swap. Returns false before the first
// frame or on a GL error, leaving the image untouched.
bool GlRenderBackend::ReadPixels(Image& out) {
    if (m_lastSize.x <= 0 || m_lastSize.y <= 0) return false;
    const int w = m_lastSize.x, h = m_lastSize.y;
    std::vector<std::uint8_t> raw(std::size_t(w) * std::size_t(h) * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    out.width = w;
    out.height = h;
    out.rgba.resize(raw.size());
    const std::size_t stride = std::size_t(w) * 4;
    // With h = 3, output rows 0, 1 and 2 come from raw rows 2, 1 and 0.
    for (int row = 0; row < h; ++row)  // GL's row 0 is the bottom
        std::copy_n(raw.data() + std::size_t(h - 1 - row) * stride, stride,
                    out.rgba.data() + std::size_t(row) * stride);
    // Blending can leave other alpha values in the buffer, so each pixel is made opaque: bytes 3,
    // 7, 11 and so on.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

}  // namespace

std::shared_ptr<RenderBackend> CreateGlRenderBackend() {
    // epoxy packs the version as major * 10 + minor, so 3.3 is 33. It asks the current context,
    // which must exist by now.
    if (epoxy_gl_version() < 33) {
        Log::Error("GL renderer: needs OpenGL 3.3, the context has {}.{}", epoxy_gl_version() / 10,
                   epoxy_gl_version() % 10);
        return nullptr;
    }
    auto backend = std::make_shared<GlRenderBackend>();
    if (!backend->Init()) return nullptr;
    return backend;
}

// The default and the scene's renderer share one backend object, and so its mesh and texture
// caches. Neither is changed on failure.
bool UseGlRenderer(Scene& scene) {
    std::shared_ptr<RenderBackend> backend = CreateGlRenderBackend();
    if (!backend) return false;
    Renderer::SetDefaultBackend(backend);
    scene.Service<Renderer>().SetBackend(backend);
    return true;
}

}  // namespace engine
