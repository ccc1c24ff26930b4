/*
 * Draws whole frames through OpenGL: Render has DrawFrame fill a target of the renderer's own,
 * draws that picture over the caller's framebuffer and lays the UI on top. In DrawFrame the sun's
 * shadow map comes first, because the lit program chosen for a mesh and the texture it samples
 * depend on what ShadowPass left behind. DrawCamera then culls, sorts and draws one view: solids,
 * blended surfaces, effects, debug lines. Meshes go out as instanced runs, and a run's place in
 * the sorted list is also its place in the shared instance buffer, so a list must be uploaded just
 * before it is drawn. Programs and shapes are made on first use and kept, and RenderToPixels sends
 * the same path into an off-screen target and reads it back.
 */
#include "platform/render/detail/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/detail/gl_api.h"
#include "platform/render/detail/shaders.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/icon_atlas.h"

#ifdef __EMSCRIPTEN__
// A browser gives its own name as the GL renderer; the device underneath (a phone's
// GPU, or a software rasteriser on a server) is told by a debug extension, if offered.
// clang-format off
EM_JS(void, VmReadUnmaskedRenderer, (char* out, int size), {
    var gl = Module["canvas"] && Module["canvas"].getContext("webgl2");
    var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    stringToUTF8(info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "", out, size);
});
// clang-format on
#endif

namespace vm::detail {
namespace {

// Normal and uv share slot 1: a mesh vertex carries a normal there, an effect or UI vertex a uv.
// One shader must not use both names, since BuildProgram binds both to this slot. The matrices
// further down take a slot a column: 3 to 6 for the model, 7 to 9 for the normals.
constexpr unsigned kAttribPosition = 0, kAttribNormal = 1, kAttribUv = 1, kAttribColor = 2;
// A drawn copy's model matrix (four columns) and normal matrix (three), one set a copy.
constexpr unsigned kAttribModel = 3, kAttribNormalMatrix = 7;

// Returns a shader the caller must delete, or 0 with the compiler's log in `error` when one was
// passed. A failed shader is deleted here, so 0 leaves nothing to free.
unsigned Compile(gl::GLenum kind, const std::string& source, std::string* error) {
    const unsigned shader = gl::CreateShader(kind);
    const char* text = source.c_str();
    // The null length array tells GL that the text ends at its NUL.
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    int ok = 0;
    gl::GetShaderiv(shader, gl::kCompileStatus, &ok);
    if (!ok) {
        // A longer log is cut to fit, with its closing NUL.
        char log[2048] = {};
        gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error) *error = Concat("shader did not compile: ", log);
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

/// Averages the face normals of corners that share a place, for smooth round shapes.
Mesh Smoothed(const Mesh& mesh) {
    // A corner's place in steps of a ten-thousandth of a unit, so corners that differ by rounding
    // alone still meet: 0.50001 and 0.50004 both become 5000. Two places that straddle a step's
    // edge fall apart, however near they are.
    struct Key {
        int x, y, z;
        bool operator==(const Key&) const = default;
    };
    // Two places with one hash cost a little time and no more, since the map still compares the
    // whole key.
    struct KeyHash {
        size_t operator()(const Key& k) const {
            // Unsigned arithmetic: the mixing is meant to wrap around.
            const auto u = [](int v) { return static_cast<size_t>(static_cast<uint32_t>(v)); };
            return (u(k.x) * 73856093u) ^ (u(k.y) * 19349663u) ^ (u(k.z) * 83492791u);
        }
    };
    auto keyOf = [](Vec3 p) {
        return Key{static_cast<int>(std::lround(p.x * 1e4f)),
                   static_cast<int>(std::lround(p.y * 1e4f)),
                   static_cast<int>(std::lround(p.z * 1e4f))};
    };
    // From a place to the indices of all the corners there, a corner itself included.
    std::unordered_map<Key, std::vector<size_t>, KeyHash> shared;
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        shared[keyOf(mesh.vertices[i].position)].push_back(i);
    Mesh out = mesh;
    // Normals are read from `mesh` and written to `out`, so a corner averaged early does not feed
    // into those that follow.
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vec3 sum{0};
        const Vec3 own = mesh.vertices[i].normal;
        // Hard edges (rims of cylinders, the crease of a cone) stay sharp.
        for (size_t j : shared[keyOf(mesh.vertices[i].position)]) {
            // For unit normals 0.5 is an angle of 60 degrees. The sides of a 16-sided cylinder
            // turn by 22.5 degrees, a dot of about 0.92, and blend; its cap and side stand at 90,
            // a dot of 0, and do not. A unit normal passes against itself, so the sum has at least
            // that one term.
            if (glm::dot(mesh.vertices[j].normal, own) > 0.5f) sum += mesh.vertices[j].normal;
        }
        out.vertices[i].normal = SafeNormalize(sum);
    }
    return out;
}

// The 0 asks for no transpose: glm stores columns one after another, as GL reads them.
void SetMat4(int location, const Mat4& m) {
    gl::UniformMatrix4fv(location, 1, 0, glm::value_ptr(m));
}
// Alpha is dropped; a caller that keeps a strength in it passes it as `scale`, as DrawMeshes does
// for emission.
void SetColor3(int location, const Color& c, float scale = 1) {
    gl::Uniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

}  // namespace

namespace {
// In the order of UniformId.
constexpr const char* kUniformNames[] = {
    "uLightViewProj", "uModel",      "uViewProj",       "uCameraPos",   "uHasSun",
    "uSunDir",        "uSunColor",   "uShadowStrength", "uShadowTexel", "uAmbientSky",
    "uAmbientGround", "uFogColor",   "uFogRange",       "uPit",         "uPitColor",
    "uShadowMap",     "uPointCount", "uPointPos",       "uPointColor",  "uNormalMatrix",
    "uColor",         "uEmission",   "uMode",           "uSmoothness",  "uDissolve",
    "uSoftDisc",      "uAdditive",   "uScreen",         "uTexture",     "uCoverage"};
}  // namespace

// Fills the table of locations that Uniform reads by UniformId. A name the linked program does not
// use gets -1, and GL ignores a uniform set at -1, so the setters can set the same list whatever
// switches a lit program was built with.
void GlRenderer::Program::ResolveUniforms() {
    // This catches a missing or extra name but not two names swapped: the order must be kept by
    // hand.
    static_assert(std::size(kUniformNames) == static_cast<size_t>(UniformId::Count));
    for (size_t i = 0; i < locations.size(); ++i)
        locations[i] = gl::GetUniformLocation(id, kUniformNames[i]);
}

// Needs a current GL context, since the entry points are loaded and the first objects made at
// once. On failure it returns null with the reason in `error`, and a half-made renderer goes with
// its unique_ptr.
std::unique_ptr<GlRenderer> GlRenderer::Create(void* (*getProc)(const char*), bool gles,
                                               std::string* error) {
    if (const char* missing = gl::Load(getProc)) {
        if (error) *error = Concat("the GL context lacks ", missing);
        return nullptr;
    }
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->Init(gles, error)) return nullptr;
    return r;
}

// Builds what does not depend on the scene: the UI program and the vertex layouts of effects, UI
// and the finished picture. It returns false only when the UI program fails.
bool GlRenderer::Init(bool gles, std::string* error) {
    gles_ = gles;
    // BuildProgram puts this before the defines and the source, since GLSL wants the version line
    // first. ES gives fragment shaders no default precision for floats, nor for shadow samplers,
    // so both are stated.
    header_ = gles ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                   : "#version 330 core\n";
    // GL may return null here, so the name falls back to "unknown" and an empty version.
    const auto* renderer = gl::GetString(gl::kRenderer);
    const auto* version = gl::GetString(gl::kVersion);
    name_ = Concat(renderer ? reinterpret_cast<const char*>(renderer) : "unknown", " | ",
                   version ? reinterpret_cast<const char*>(version) : "");
#ifdef __EMSCRIPTEN__
    // The quality ceiling of a software renderer goes by the device's name.
    char device[256] = {};
    VmReadUnmaskedRenderer(device, sizeof device);
    // An empty answer means the browser did not tell, and the name keeps its two parts.
    if (device[0]) name_ = Concat(name_, " | ", device);
#endif
    // The UI draws the loading cue, the first picture: the world's programs are
    // built when the world is first drawn.
    ui_.tried = true;
    // The UI program is built here and not through Ready, and DrawUi uses it without asking, so a
    // failure has to stop the creation.
    if (!BuildProgram(ui_, shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    gl::GetIntegerv(gl::kMaxSamples, &maxSamples_);

    // An attribute pointer remembers the buffer bound at the moment it is set, so each buffer is
    // bound before its pointers. Later uploads refill the same buffer by name, and the vertex
    // array stays valid without being described again.
    gl::GenVertexArrays(1, &effectVao_);
    gl::GenBuffers(1, &effectVbo_);
    gl::BindVertexArray(effectVao_);
    gl::BindBuffer(gl::kArrayBuffer, effectVbo_);
    const auto stride = static_cast<int>(sizeof(EffectVertex));
    gl::EnableVertexAttribArray(kAttribPosition);
    gl::VertexAttribPointer(kAttribPosition, 3, gl::kFloat, 0, stride,
                            reinterpret_cast<void*>(offsetof(EffectVertex, position)));
    gl::EnableVertexAttribArray(kAttribUv);
    gl::VertexAttribPointer(kAttribUv, 2, gl::kFloat, 0, stride,
                            reinterpret_cast<void*>(offsetof(EffectVertex, uv)));
    gl::EnableVertexAttribArray(kAttribColor);
    gl::VertexAttribPointer(kAttribColor, 4, gl::kFloat, 0, stride,
                            reinterpret_cast<void*>(offsetof(EffectVertex, color)));

    // The shapes' copy attributes point here from their making, so a draw never
    // reads a missing buffer; one copy's room until the first upload.
    gl::GenBuffers(1, &instanceVbo_);
    gl::BindBuffer(gl::kArrayBuffer, instanceVbo_);
    const Instance none{};
    // PointInstances takes this buffer by name, so the shapes' arrays stay right when
    // UploadInstances gives it larger storage.
    gl::BufferData(gl::kArrayBuffer, sizeof none, &none, gl::kStreamDraw);

    // UI vertices differ from effect vertices in having two coordinates of place instead of three,
    // so they need an array of their own.
    gl::GenVertexArrays(1, &uiVao_);
    gl::GenBuffers(1, &uiVbo_);
    gl::BindVertexArray(uiVao_);
    gl::BindBuffer(gl::kArrayBuffer, uiVbo_);
    const auto uiStride = static_cast<int>(sizeof(UiVertex));
    gl::EnableVertexAttribArray(kAttribPosition);
    gl::VertexAttribPointer(kAttribPosition, 2, gl::kFloat, 0, uiStride,
                            reinterpret_cast<void*>(offsetof(UiVertex, position)));
    gl::EnableVertexAttribArray(kAttribUv);
    gl::VertexAttribPointer(kAttribUv, 2, gl::kFloat, 0, uiStride,
                            reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    gl::EnableVertexAttribArray(kAttribColor);
    gl::VertexAttribPointer(kAttribColor, 4, gl::kFloat, 0, uiStride,
                            reinterpret_cast<void*>(offsetof(UiVertex, color)));

    gl::GenVertexArrays(1, &pictureVao_);
    gl::GenBuffers(1, &pictureVbo_);
    gl::BindVertexArray(pictureVao_);
    gl::BindBuffer(gl::kArrayBuffer, pictureVbo_);
    // Two triangles over the unit square: (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1). DrawPicture
    // draws these six corners.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    gl::BufferData(gl::kArrayBuffer, sizeof corners, corners, gl::kStaticDraw);
    gl::EnableVertexAttribArray(kAttribPosition);
    gl::VertexAttribPointer(kAttribPosition, 2, gl::kFloat, 0, 2 * sizeof(float), nullptr);
    // With no array bound, a later bind of an index buffer cannot slip into one of these.
    gl::BindVertexArray(0);
    return true;
}

// Deletes GL objects by name, so the context they were made in must still be current.
GlRenderer::~GlRenderer() {
    for (auto& [key, m] : meshes_) {
        gl::DeleteVertexArrays(1, &m.vao);
        gl::DeleteBuffers(1, &m.vbo);
        gl::DeleteBuffers(1, &m.ibo);
    }
    // These programs may be unbuilt, or have failed, and then hold id 0; the lit ones live in a
    // map of their own and are freed below.
    for (Program* p : {&depth_, &prepass_, &effect_, &ui_, &picture_}) {
        if (p->id) gl::DeleteProgram(p->id);
    }
    for (auto& [key, p] : lit_) {
        if (p.id) gl::DeleteProgram(p.id);
    }
    gl::DeleteVertexArrays(1, &effectVao_);
    gl::DeleteBuffers(1, &effectVbo_);
    gl::DeleteBuffers(1, &instanceVbo_);
    gl::DeleteVertexArrays(1, &uiVao_);
    gl::DeleteBuffers(1, &uiVbo_);
    gl::DeleteVertexArrays(1, &pictureVao_);
    gl::DeleteBuffers(1, &pictureVbo_);
    for (GpuTexture* t : {&icons_, &font_}) {
        if (t->id) gl::DeleteTextures(1, &t->id);
    }
    for (unsigned* fbo : {&shadowFbo_, &keptFbo_}) {
        if (*fbo) gl::DeleteFramebuffers(1, fbo);
    }
    for (unsigned* map : {&shadowMap_, &keptMap_}) {
        if (*map) gl::DeleteTextures(1, map);
    }
    ReleaseTarget(offscreen_);
    ReleaseTarget(world_);
}

// Compiles and links one program, with the same defines in both stages so that what the vertex
// stage hands over matches what the fragment stage expects. On success `p` owns the program. On
// failure `error` gets the log and `p` gains no program.
bool GlRenderer::BuildProgram(Program& p, const char* vertex, const char* fragment,
                              std::string* error, const std::string& defines) {
    const unsigned vs = Compile(gl::kVertexShader, header_ + defines + vertex, error);
    if (!vs) return false;
    const unsigned fs = Compile(gl::kFragmentShader, header_ + defines + fragment, error);
    if (!fs) {
        // The vertex shader has no program to own it yet, so it must be freed by hand.
        gl::DeleteShader(vs);
        return false;
    }
    p.id = gl::CreateProgram();
    gl::AttachShader(p.id, vs);
    gl::AttachShader(p.id, fs);
    // Locations bound by name take effect at the next link, so this stands before LinkProgram.
    // Fixed slots let one vertex array serve different programs: a shape is drawn alike by the
    // depth, pre-pass and lit ones.
    gl::BindAttribLocation(p.id, kAttribPosition, "aPos");
    gl::BindAttribLocation(p.id, kAttribNormal, "aNormal");
    gl::BindAttribLocation(p.id, kAttribUv, "aUV");
    gl::BindAttribLocation(p.id, kAttribColor, "aColor");
    // Gives aModel0 to aModel3 the slots 3 to 6, and aNormalMatrix0 to aNormalMatrix2 the slots 7
    // to 9.
    for (unsigned i = 0; i < 4; ++i) {
        gl::BindAttribLocation(p.id, kAttribModel + i, Concat("aModel", i).c_str());
        if (i < 3)
            gl::BindAttribLocation(p.id, kAttribNormalMatrix + i,
                                   Concat("aNormalMatrix", i).c_str());
    }
    gl::LinkProgram(p.id);
    // A deleted shader lives on while a program holds it, so the two now go when the program does.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    int ok = 0;
    gl::GetProgramiv(p.id, gl::kLinkStatus, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(p.id, sizeof log, nullptr, log);
        if (error) *error = Concat("shader program did not link: ", log);
        gl::DeleteProgram(p.id);
        // Ready and the destructor take a nonzero id for a usable program, so a deleted one must
        // not leave its number behind.
        p.id = 0;
        return false;
    }
    // Locations exist only after a successful link.
    p.ResolveUniforms();
    return true;
}

// Builds a program when it is first asked for and returns null if that failed. Callers take null
// as "skip this draw", so a broken shader costs its own part of the picture and not the frame.
const GlRenderer::Program* GlRenderer::Ready(Program& p, const char* vertex, const char* fragment,
                                             const std::string& defines) {
    // `tried` is set before the build, so a failure is logged once instead of being compiled and
    // logged again on every frame.
    if (!p.tried) {
        p.tried = true;
        std::string error;
        if (!BuildProgram(p, vertex, fragment, &error, defines))
            Log::Error(Concat("the world cannot be drawn: ", error));
    }
    return p.id ? &p : nullptr;
}

namespace {
// The lit program's switches, as bits of its key above the shadow grid's.
constexpr int kDissolve = 1 << 3, kReceiveShadows = 1 << 4, kSpecular = 1 << 5,
              kPointLights = 1 << 6, kPit = 1 << 7, kBlended = 1 << 8, kFog = 1 << 9;
// A posed part may sway a little outside its object's box.
constexpr float kPoseMargin = 0.25f;

// Compares the same three things MeshFor keys its cache by, so two renderers that pass here share
// one vertex array and can be copies in one draw.
bool SameShape(const MeshRenderer& a, const MeshRenderer& b) {
    return a.mesh == b.mesh && a.segments == b.segments &&
           a.material.flatShading == b.material.flatShading;
}

/// Everything a lit draw sets besides the copy's place.
bool SameLook(const Material& a, const Material& b) {
    // The list has to match the material uniforms DrawMeshes sets for a run: a uniform added there
    // and not here would give a whole run the look of its first copy. Values are compared exactly,
    // so a tiny difference splits a run and does no other harm.
    return a.color == b.color && a.emission == b.emission && a.mode == b.mode &&
           a.smoothness == b.smoothness && a.dissolve() == b.dissolve() &&
           a.GetFloat("_SoftDisc") == b.GetFloat("_SoftDisc");
}

/// The lit code's switches for a program key.
std::string LitDefines(int key) {
    // The low three bits hold the shadow grid as a number and the rest are switches. Key 532 is
    // 512 + 16 + 4: grid 4, shadows received, fog on. Switches that are off are still defined, as
    // 0.
    const auto on = [key](int bit) { return (key & bit) ? 1 : 0; };
    return Concat("#define SHADOW_GRID ", key & 7, "\n#define DISSOLVE ", on(kDissolve),
                  "\n#define RECEIVE_SHADOWS ", on(kReceiveShadows), "\n#define SPECULAR ",
                  on(kSpecular), "\n#define POINT_LIGHTS ", on(kPointLights), "\n#define PIT ",
                  on(kPit), "\n#define BLENDED ", on(kBlended), "\n#define FOG ", on(kFog), "\n");
}

// Distance to the box's farthest corner: on each axis the farther of the two faces is taken. From
// the origin to a box from (1,0,0) to (3,4,0) that gives (3,4,0), a length of 5. It holds for a
// point inside the box too.
float FarthestDistance(Vec3 p, const Bounds& box) {
    const Vec3 far = glm::max(glm::abs(p - box.min), glm::abs(p - box.max));
    return glm::length(far);
}
}  // namespace

// The clamp keeps the grid inside the key's low three bits; 8 or more would set kDissolve and the
// switches above it.
int GlRenderer::FrameLitKey(const FrameInput& frame) const {
    return std::clamp(frame.quality.shadowGrid, 1, 4);
}

// Picks for one mesh the lit program with only the work it needs, by testing its bounds against
// torches, pits and fog and its material against the rest. It also fills `torches` and
// `torchCount`, which DrawMeshes later passes to SetTorches.
int GlRenderer::LitKey(const FrameInput& frame, const CameraView& view, const MeshRenderer& m,
                       PointLightSet::Indices& torches, int& torchCount) const {
    const Material& mat = m.material;
    const Bounds box = m.worldBounds();
    const RenderSettings& s = frame.settings;
    // DrawFrame sets this once a frame, before the cameras are drawn.
    int key = frameLitKey_;
    // The indices point into viewLights_ as gathered for this view, so they go stale at the next
    // camera's Gather.
    torchCount = viewLights_.Reaching(box, torches);
    if (torchCount > 0) key |= kPointLights;
    // What lies wholly above the pits' top or nearer than the fog is untouched by them.
    if (s.pitDepth > 0 && box.min.y - kPoseMargin < s.pitTop) key |= kPit;
    // The farthest corner decides, since a long box may start near the eye and end in the fog.
    // With fog from 20, a farthest corner at 19.9 still counts, as 19.9 + 0.25 passes 20.
    if (view.fog && FarthestDistance(view.position, box) + kPoseMargin > s.fogStart) key |= kFog;
    if (mat.dissolve() > 0) key |= kDissolve;
    // With no map drawn this frame, for want of a sun, of its shadows or of the depth program, the
    // lit code does not sample one.
    if (m.receiveShadows && shadowsDrawn_) key |= kReceiveShadows;
    if (mat.smoothness > 0) key |= kSpecular;
    if (mat.transparent()) key |= kBlended;
    return key;
}

// Compared field by field from the left: program, shape, colour, then depth, so near to far holds
// only among neighbours equal in all the rest. Emission, smoothness and torches are left out, so
// copies that differ there may alternate; DrawnAlike still tells them apart, at the price of more
// draws.
GlRenderer::DrawOrderKey GlRenderer::DrawOrder(const SurfaceDraw& d) {
    const MeshRenderer& m = *d.mesh;
    const Color c = m.material.color;
    return {
        d.key,  static_cast<int>(m.mesh), m.segments, m.material.flatShading, c.r, c.g, c.b, c.a,
        d.depth};
}

// Tells whether two neighbours in a sorted list can be copies of one draw, which has one set of
// uniforms for them all.
bool GlRenderer::DrawnAlike(const SurfaceDraw& a, const SurfaceDraw& b) {
    if (a.key != b.key || a.torchCount != b.torchCount || !SameShape(*a.mesh, *b.mesh) ||
        !SameLook(a.mesh->material, b.mesh->material))
        return false;
    // Only the first torchCount entries are compared. The same torches in another order count as
    // different, which costs one more draw.
    return std::equal(a.torches.begin(), a.torches.begin() + a.torchCount, b.torches.begin());
}

// A new key adds an empty program to the map, which Ready then builds in the middle of the frame
// that needs it. A failed one stays in the map, so it is not tried again.
GlRenderer::Program* GlRenderer::Lit(int key) {
    Program& p = lit_[key];
    return Ready(p, shaders::kLitVertex, shaders::kLitFragment, LitDefines(key)) ? &p : nullptr;
}

// Returns the shape's GPU copy, built on first use and kept until the renderer goes. Each pair of
// segment count and smoothing is a mesh of its own, so many different segment counts add up in
// memory.
const GlRenderer::GpuMesh& GlRenderer::MeshFor(PrimitiveType type, int segments, bool smooth) {
    const auto key = std::make_tuple(static_cast<int>(type), segments, smooth);
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;
    Mesh mesh = BuildPrimitive(type, segments);
    if (smooth) mesh = Smoothed(mesh);
    GpuMesh g;
    gl::GenVertexArrays(1, &g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::GenBuffers(1, &g.ibo);
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(gl::kArrayBuffer, g.vbo);
    gl::BufferData(gl::kArrayBuffer,
                   static_cast<gl::GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                   mesh.vertices.data(), gl::kStaticDraw);
    // The index buffer's binding is stored in the vertex array, so that array has to be bound by
    // now.
    gl::BindBuffer(gl::kElementArrayBuffer, g.ibo);
    gl::BufferData(gl::kElementArrayBuffer,
                   static_cast<gl::GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                   mesh.indices.data(), gl::kStaticDraw);
    gl::EnableVertexAttribArray(kAttribPosition);
    gl::VertexAttribPointer(kAttribPosition, 3, gl::kFloat, 0, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl::EnableVertexAttribArray(kAttribNormal);
    gl::VertexAttribPointer(kAttribNormal, 3, gl::kFloat, 0, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, normal)));
    // This binds the instance buffer in place of the shape's own, so it must follow the position
    // and normal pointers above.
    PointInstances(0);
    // Seven slots, four of the model and three of the normal matrix, which works because the two
    // ranges adjoin. Divisor 1 moves them on once a copy instead of once a vertex.
    for (unsigned i = 0; i < 7; ++i) {
        gl::EnableVertexAttribArray(kAttribModel + i);
        gl::VertexAttribDivisor(kAttribModel + i, 1);
    }
    gl::BindVertexArray(0);
    g.indexCount = static_cast<int>(mesh.indices.size());
    return meshes_.emplace(key, g).first->second;
}

// Draws one shape without instancing, for casters, whose program takes its matrix from a uniform.
// 36 indices count as 12 triangles.
void GlRenderer::DrawGpuMesh(const GpuMesh& g, RenderStats& stats) {
    gl::BindVertexArray(g.vao);
    gl::DrawElements(gl::kTriangles, g.indexCount, gl::kUnsignedInt, nullptr);
    ++stats.drawCalls;
    stats.triangles += g.indexCount / 3;
}

// Aims the copy attributes of the bound vertex array at copy `first` of the instance buffer.
// Moving the pointers stands in for a starting instance, which GL 3.3 and ES 3.0 cannot pass to a
// draw. It changes the array's state, so DrawCopies calls it before each draw.
void GlRenderer::PointInstances(size_t first) {
    gl::BindBuffer(gl::kArrayBuffer, instanceVbo_);
    const auto stride = static_cast<int>(sizeof(Instance));
    const size_t base = first * sizeof(Instance);
    // A column is four floats, so column 1 of copy 2 starts at 2 * sizeof(Instance) plus the
    // model's offset plus 16 bytes.
    for (unsigned i = 0; i < 4; ++i) {
        gl::VertexAttribPointer(
            kAttribModel + i, 4, gl::kFloat, 0, stride,
            reinterpret_cast<void*>(base + offsetof(Instance, model) + i * 4 * sizeof(float)));
    }
    // Three floats a column here, packed without padding: the columns start 0, 12 and 24 bytes in.
    for (unsigned i = 0; i < 3; ++i) {
        gl::VertexAttribPointer(
            kAttribNormalMatrix + i, 3, gl::kFloat, 0, stride,
            reinterpret_cast<void*>(base + offsetof(Instance, normal) + i * 3 * sizeof(float)));
    }
}

// `first` and `count` are a range of the list last given to UploadInstances; a range of another
// list would draw this shape at that list's places.
void GlRenderer::DrawCopies(const GpuMesh& g, size_t first, size_t count, RenderStats& stats) {
    gl::BindVertexArray(g.vao);
    PointInstances(first);
    gl::DrawElementsInstanced(gl::kTriangles, g.indexCount, gl::kUnsignedInt, nullptr,
                              static_cast<int>(count));
    ++stats.drawCalls;
    // A box of 36 indices in 5 copies adds 60 triangles and one draw call.
    stats.triangles += g.indexCount / 3 * static_cast<int>(count);
}

// Writes one set of matrices per draw in the list's order, replacing what the buffer held. The
// list must therefore be sorted before the upload and not touched until it is drawn.
void GlRenderer::UploadInstances(const std::vector<SurfaceDraw>& list) {
    instances_.clear();
    for (const SurfaceDraw& d : list) {
        Instance in;
        const Mat4 model = d.mesh->renderMatrix();
        const glm::mat3 normal = d.mesh->normalMatrix();
        std::copy_n(glm::value_ptr(model), 16, in.model);
        std::copy_n(glm::value_ptr(normal), 9, in.normal);
        instances_.push_back(in);
    }
    // An empty list leaves the old contents, which is harmless because nothing is drawn from it.
    if (instances_.empty()) return;
    gl::BindBuffer(gl::kArrayBuffer, instanceVbo_);
    gl::BufferData(gl::kArrayBuffer,
                   static_cast<gl::GLsizeiptr>(instances_.size() * sizeof(Instance)),
                   instances_.data(), gl::kStreamDraw);
}

namespace {

// Acts on the texture bound now. GL's default minifying filter wants mipmaps, and a texture
// without them would not sample, so a filter has to be set.
void SetAtlasFilter() {
    gl::TexParameteri(gl::kTexture2D, gl::kTextureMinFilter, static_cast<int>(gl::kLinear));
    gl::TexParameteri(gl::kTexture2D, gl::kTextureMagFilter, static_cast<int>(gl::kLinear));
    gl::TexParameteri(gl::kTexture2D, gl::kTextureWrapS, static_cast<int>(gl::kClampToEdge));
    gl::TexParameteri(gl::kTexture2D, gl::kTextureWrapT, static_cast<int>(gl::kClampToEdge));
}

/// Copies the top `height` rows of one texture into another on the GPU, leaving the
/// framebuffers bound as they were.
void CopyRows(unsigned from, unsigned to, int width, int height) {
    // DrawUi uploads its textures with the caller's framebuffer already bound, so losing these two
    // bindings would send the UI elsewhere.
    int read = 0, draw = 0;
    gl::GetIntegerv(gl::kReadFramebufferBinding, &read);
    gl::GetIntegerv(gl::kDrawFramebufferBinding, &draw);
    unsigned fbo[2] = {};
    gl::GenFramebuffers(2, fbo);
    gl::BindFramebuffer(gl::kReadFramebuffer, fbo[0]);
    gl::FramebufferTexture2D(gl::kReadFramebuffer, gl::kColorAttachment0, gl::kTexture2D, from, 0);
    gl::BindFramebuffer(gl::kDrawFramebuffer, fbo[1]);
    gl::FramebufferTexture2D(gl::kDrawFramebuffer, gl::kColorAttachment0, gl::kTexture2D, to, 0);
    // A blit is clipped by the scissor box, so the test must be off; it stays off on return.
    gl::Disable(gl::kScissorTest);
    gl::BlitFramebuffer(0, 0, width, height, 0, 0, width, height, gl::kColorBufferBit,
                        gl::kNearest);
    gl::BindFramebuffer(gl::kReadFramebuffer, static_cast<unsigned>(read));
    gl::BindFramebuffer(gl::kDrawFramebuffer, static_cast<unsigned>(draw));
    gl::DeleteFramebuffers(2, fbo);
}

}  // namespace

/// Brings a texture up to an atlas that keeps no pixels: a taller atlas gets a taller
/// texture holding the old rows, and each cell painted since is painted once more,
/// straight into its place.
void GlRenderer::UploadCells(GpuTexture& tex, const IconAtlas& atlas) {
    // Nothing to do when size and painted count both match, which is the usual frame.
    if (tex.id && tex.width == atlas.width() && tex.height == atlas.height() &&
        tex.cells == atlas.cells())
        return;
    if (tex.width != atlas.width() || tex.height != atlas.height()) {
        const unsigned old = tex.id;
        gl::GenTextures(1, &tex.id);
        gl::BindTexture(gl::kTexture2D, tex.id);
        gl::TexImage2D(gl::kTexture2D, 0, static_cast<int>(gl::kRgba8), atlas.width(),
                       atlas.height(), 0, gl::kRgba, gl::kUnsignedByte, nullptr);
        SetAtlasFilter();
        // Old cells can stay only if the width is the same, for then each keeps its column and
        // row. From 512x64 to 512x128 the first 64 rows are copied and painting goes on at the
        // first new cell; any other change of size starts over at cell 0.
        const bool keeps = old && tex.width == atlas.width() && tex.height < atlas.height();
        if (keeps) CopyRows(old, tex.id, tex.width, tex.height);
        if (!keeps) tex.cells = 0;
        // The old texture is the source of CopyRows, so it goes only after the copy.
        if (old) gl::DeleteTextures(1, &old);
        tex.width = atlas.width();
        tex.height = atlas.height();
    }
    if (atlas.cells() < tex.cells) tex.cells = 0;  // another atlas of the same size
    gl::BindTexture(gl::kTexture2D, tex.id);
    gl::PixelStorei(gl::kUnpackAlignment, 1);
    std::vector<uint8_t> rgba;
    constexpr int kCell = IconAtlas::kCell;
    // Cells run left to right, then down: were kColumns 8, cell 19 would land in column 3, row 2.
    // The paint buffer is used again from cell to cell.
    for (size_t cell = tex.cells; cell < atlas.cells(); ++cell) {
        atlas.PaintCell(cell, rgba);
        const auto column = static_cast<int>(cell % IconAtlas::kColumns);
        const auto row = static_cast<int>(cell / IconAtlas::kColumns);
        gl::TexSubImage2D(gl::kTexture2D, 0, column * kCell, row * kCell, kCell, kCell, gl::kRgba,
                          gl::kUnsignedByte, rgba.data());
    }
    tex.cells = atlas.cells();
}

// Brings a UI texture up to date in one of two ways: cell by cell for an atlas that paints on
// demand, or whole when the image's version or size has changed.
void GlRenderer::UploadTexture(GpuTexture& tex, const UiImage& image) {
    if (image.cells) {
        UploadCells(tex, *image.cells);
        tex.version = image.version;
        return;
    }
    // An image with no pixels leaves the texture as it was.
    if (!image.pixels || image.width <= 0) return;
    if (tex.id && tex.version == image.version && tex.width == image.width &&
        tex.height == image.height)
        return;
    if (!tex.id) gl::GenTextures(1, &tex.id);
    gl::BindTexture(gl::kTexture2D, tex.id);
    // GL by default expects rows to start at multiples of 4 bytes. A one-channel image 30 wide has
    // rows of 30 bytes, which GL would step through by 32, skewing the picture.
    gl::PixelStorei(gl::kUnpackAlignment, 1);
    // One channel is stored as red alone; DrawUi tells the shader so for the font through the
    // Coverage uniform.
    const bool coverage = image.channels == 1;
    gl::TexImage2D(gl::kTexture2D, 0, static_cast<int>(coverage ? gl::kR8 : gl::kRgba8),
                   image.width, image.height, 0, coverage ? gl::kRed : gl::kRgba, gl::kUnsignedByte,
                   image.pixels->data());
    SetAtlasFilter();
    tex.version = image.version;
    tex.width = image.width;
    tex.height = image.height;
}

// Gives 0 and not 1 for a single sample, since EnsureTarget and PictureOf take 0 to mean a plain
// texture. A preset of 8 on a device that allows 4 gives 4; a preset of 1 gives 0.
int GlRenderer::SamplesFor(const QualityPreset& quality) const {
    const int samples = std::min(quality.msaaSamples, maxSamples_);
    return samples > 1 ? samples : 0;
}

// Draws a complete frame into `framebuffer`, which may be the window's or an off-screen one;
// `width` and `height` are its size in pixels, not the world's.
void GlRenderer::Render(const FrameInput& frame, unsigned framebuffer, int width, int height,
                        RenderStats& stats) {
    if (frame.cameras.empty()) {
        // A screen of the UI alone over the sky.
        DrawFrame(frame, framebuffer, width, height, stats);
        DrawUi(frame, width, height, stats);
        gl::BindVertexArray(0);
        return;
    }
    // The window (or a screenshot) holds only the finished picture and has no depth of
    // its own: the world is drawn in a target of the renderer's, at the preset's size
    // and samples, which a preset can change at any time, and then drawn over it.
    // Screenshots take the window's way, so a picture test sees what a player does.
    const float scale = Scaled(frame.quality) ? frame.quality.renderScale : 1.0f;
    // At a scale of 0.5 a width of 1281 gives 640.5 and rounds to 641. The floor of 1 keeps a tiny
    // window from asking for an empty target.
    const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
    EnsureTarget(world_, w, h, SamplesFor(frame.quality), true);
    DrawFrame(frame, world_.fbo, w, h, stats);
    const unsigned picture = PictureOf(world_);
    // PictureOf may leave other framebuffers bound, so the caller's is bound after it.
    gl::BindFramebuffer(gl::kFramebuffer, framebuffer);
    DrawPicture(picture, width, height);
    // Drawn after the scaling and at the full size, so text stays sharp at a low render scale.
    DrawUi(frame, width, height, stats);
    gl::BindVertexArray(0);
}

// Returns a texture holding the target's picture, resolving the samples first if it has any. The
// target owns that texture, and its next rebuild deletes it.
unsigned GlRenderer::PictureOf(Target& t) {
    if (t.samples == 0) return t.color;
    // Under GL ES (WebGL 2) samples resolve only into a picture of their own size and
    // format, which the renderer's own picture is.
    const unsigned resolve = ResolveFbo(t);
    // ResolveFbo binds a framebuffer when it has to make one, so it is called before these two
    // binds and not between them.
    gl::BindFramebuffer(gl::kReadFramebuffer, t.fbo);
    gl::BindFramebuffer(gl::kDrawFramebuffer, resolve);
    gl::BlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, gl::kColorBufferBit,
                        gl::kNearest);
    return t.resolveColor;
}

// Stretches a texture over the bound framebuffer; the texture's linear filter does the scaling.
// The tests and blending are off because it replaces what was there. Without its program it
// returns and paints nothing.
void GlRenderer::DrawPicture(unsigned texture, int width, int height) {
    const Program* p = Ready(picture_, shaders::kPictureVertex, shaders::kPictureFragment);
    if (!p) return;
    gl::Viewport(0, 0, width, height);
    gl::Disable(gl::kDepthTest);
    gl::Disable(gl::kCullFace);
    gl::Disable(gl::kBlend);
    gl::DepthMask(0);
    gl::UseProgram(p->id);
    gl::Uniform1i(p->Uniform(UniformId::Texture), 0);
    gl::ActiveTexture(gl::kTexture0);
    gl::BindTexture(gl::kTexture2D, texture);
    gl::BindVertexArray(pictureVao_);
    gl::DrawArrays(gl::kTriangles, 0, 6);
    // Depth writes are turned back on because the mask also governs clearing: with it off, a later
    // depth clear would do nothing.
    gl::DepthMask(1);
    gl::Enable(gl::kDepthTest);
}

// The bound just under 1 lets a rounded 1.0 pass for full size. A scale above 1 is not scaled
// either, so such a preset draws at the window's size.
bool GlRenderer::Scaled(const QualityPreset& quality) {
    return quality.renderScale < 0.999f;
}

// Draws shadows and all cameras into `framebuffer`, without the UI. The counters start at zero
// here, so the UI's draws, which come later, add to them.
void GlRenderer::DrawFrame(const FrameInput& frame, unsigned framebuffer, int width, int height,
                           RenderStats& stats) {
    stats.drawCalls = 0;
    stats.triangles = 0;
    stats.cameras = static_cast<int>(frame.cameras.size());
    gl::FrontFace(gl::kCw);  // the world is left-handed; outward faces wind clockwise on screen
    // This binds framebuffers and a viewport of its own, so the target is bound after it.
    ShadowPass(frame, stats);
    frameLitKey_ = FrameLitKey(frame);
    gl::BindFramebuffer(gl::kFramebuffer, framebuffer);
    gl::Viewport(0, 0, width, height);
    // A clear obeys the scissor box and the write masks, so all three are reset before it.
    gl::Disable(gl::kScissorTest);
    gl::DepthMask(1);
    gl::ColorMask(1, 1, 1, 1);
    const Color sky = frame.settings.skyColor;
    gl::ClearColor(sky.r, sky.g, sky.b, 1);
    gl::Clear(gl::kColorBufferBit | gl::kDepthBufferBit);
    // In the list's order: where two views overlap, the later camera draws over the earlier.
    for (Camera* camera : frame.cameras) DrawCamera(frame, *camera, width, height, stats);
}

// Finds the sun and brings its shadow map up to date. Casters are split in two: the kept ones stay
// in a map redrawn only when the box or their set changes, and the moving ones go each frame into
// a second map that starts as a copy of the first. In a still scene the pass draws nothing.
void GlRenderer::ShadowPass(const FrameInput& frame, RenderStats& stats) {
    // Cleared first, so an early return leaves the lit code without a sun or without shadows, and
    // not with last frame's.
    hasSun_ = false;
    shadowsDrawn_ = false;
    const Light* sun = nullptr;
    // The strongest directional light is the sun; of two equally strong, the first in the list
    // stays.
    for (const Light* l : frame.lights) {
        if (l->lightType == LightType::Directional && (!sun || l->intensity > sun->intensity))
            sun = l;
    }
    if (!sun) return;
    hasSun_ = true;
    sunDirection_ = SafeNormalize(sun->transform().forward());
    sunColor_ = sun->color;
    // The intensity goes into the colour here, so the shader is given no separate strength for the
    // sun.
    sunColor_.r *= sun->intensity;
    sunColor_.g *= sun->intensity;
    sunColor_.b *= sun->intensity;
    shadowStrength_ = sun->shadows ? sun->shadowStrength : 0.0f;
    // FitShadow takes a camera from the list, so an empty one must not get that far.
    if (!sun->shadows || frame.cameras.empty()) return;

    const Program* depth = Ready(depth_, shaders::kDepthVertex, shaders::kDepthFragment);
    if (!depth) return;
    // The smaller of the scene's and the preset's wish, within bounds: 2048 and 1024 give 1024,
    // 8192 twice gives 4096.
    const int size = std::clamp(
        std::min(frame.settings.shadowResolution, frame.quality.shadowResolution), 256, 4096);
    // A remade map makes the kept one invalid, and both FitShadow and the test for a new box read
    // that, so it comes before them.
    EnsureShadowMap(size, frame.quality.shadowBlend);

    const ShadowView view = FitShadow(frame, size);
    lightViewProj_ = view.viewProj();
    const bool newBox = !keptValid_ || !view.SameBox(keptView_);

    std::vector<const MeshRenderer*> kept, moving;
    casters_.Begin();
    for (const MeshRenderer* m : frame.meshes) {
        if (!m->castShadows || m->material.mode != BlendMode::Opaque) continue;
        // Only what can shade the part of the level in view is drawn into the map.
        if (!view.Casts(m->worldBounds())) continue;
        // One number for type and segment count, distinct while the count stays below 1024: type 2
        // with 24 segments is 2072.
        const int shape = static_cast<int>(m->mesh) * 1024 + m->segments;
        (casters_.Add(m, m->renderMatrix(), shape) ? kept : moving).push_back(m);
    }
    casters_.End();

    // The previous frame left these as the UI or the picture needed them. Depth writes must be on
    // for the clear as well as for the draws.
    gl::Disable(gl::kScissorTest);
    gl::DepthMask(1);
    gl::Enable(gl::kDepthTest);
    gl::DepthFunc(gl::kLequal);
    gl::Disable(gl::kBlend);
    gl::Viewport(0, 0, size, size);
    gl::UseProgram(depth->id);
    SetMat4(depth->Uniform(UniformId::LightViewProj), lightViewProj_);
    // The kept map is cleared and redrawn whole or not at all.
    if (newBox || casters_.KeptChanged()) {
        gl::BindFramebuffer(gl::kFramebuffer, keptFbo_);
        gl::Clear(gl::kDepthBufferBit);
        DrawCasters(kept, stats);
        casters_.MarkDrawn();
        // FitShadow tries this box first next frame; while it still fits, the kept map stays good.
        keptView_ = view;
        keptValid_ = true;
        // The second map now differs everywhere, so the next moving caster brings a full copy.
        differs_ = view.AllTexels();
    }
    // With nothing moving, the kept map is sampled as it is and no copy is made. differs_ then
    // stays as it was, since the second map is still out of date in that block.
    sampledShadow_ = keptMap_;
    if (!moving.empty()) {
        // The shadow map is the kept one but where the last moving casters were drawn:
        // only that block is copied back before this frame's are drawn.
        if (!differs_.empty()) {
            const ShadowView::TexelRect& r = differs_;
            // A depth blit needs one format on both sides and the nearest filter; MakeShadowTarget
            // gives both maps the same format.
            gl::BindFramebuffer(gl::kReadFramebuffer, keptFbo_);
            gl::BindFramebuffer(gl::kDrawFramebuffer, shadowFbo_);
            gl::BlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, gl::kDepthBufferBit,
                                gl::kNearest);
        }
        gl::BindFramebuffer(gl::kFramebuffer, shadowFbo_);
        DrawCasters(moving, stats);
        // The block drawn now is what must be undone next time: casters over columns 10 to 20 and
        // 40 to 50 give one block from 10 to 50. The margin covers parts posed outside their box,
        // which would otherwise leave a stale shadow behind.
        differs_ = {};
        for (const MeshRenderer* m : moving)
            differs_ = differs_.Union(view.Texels(m->worldBounds(), kPoseMargin));
        sampledShadow_ = shadowMap_;
    }
    shadowsDrawn_ = true;
}

// Draws casters into the framebuffer bound by ShadowPass, which must also have the depth program
// in use with its light matrix set. There is no instancing here: each caster sets its own matrix
// and is one draw.
void GlRenderer::DrawCasters(const std::vector<const MeshRenderer*>& casters, RenderStats& stats) {
    if (casters.empty()) return;
    const Program& depth = depth_;
    // A closed shape's faces turned from the sun lie behind its faces turned to it, so
    // only a plane, which has no other side, is drawn with both: the same map at half
    // the filling.
    gl::CullFace(gl::kBack);
    // Mirrors GL's culling state, so it is switched only where a plane and a closed shape follow
    // each other.
    bool culling = false;
    gl::Disable(gl::kCullFace);
    gl::Enable(gl::kPolygonOffsetFill);
    // Pushes the stored depth away from the sun, more on steep faces, so that a lit surface does
    // not shade itself by rounding.
    gl::PolygonOffset(1.5f, 2.0f);
    // The outermost texels keep the cleared far depth: what lies outside the sun's box
    // reads them and is lit, so the lit code needs no test of its own.
    gl::Enable(gl::kScissorTest);
    // For a map of 1024 this is the square from texel 1 to 1022. ShadowPass clears before the test
    // is on, so the border is cleared too.
    gl::Scissor(1, 1, shadowSize_ - 2, shadowSize_ - 2);
    for (const MeshRenderer* m : casters) {
        if (const bool closed = m->mesh != PrimitiveType::Plane; closed != culling) {
            culling = closed;
            closed ? gl::Enable(gl::kCullFace) : gl::Disable(gl::kCullFace);
        }
        const GpuMesh& g = MeshFor(m->mesh, m->segments, !m->material.flatShading);
        SetMat4(depth.Uniform(UniformId::Model), m->renderMatrix());
        DrawGpuMesh(g, stats);
    }
    gl::Disable(gl::kScissorTest);
    gl::Disable(gl::kPolygonOffsetFill);
}

// Remakes both maps when the size or the filter changes. New storage has undefined contents, so
// the kept map is marked invalid and the whole of the second one as different.
void GlRenderer::EnsureShadowMap(int size, bool blend) {
    if (size == shadowSize_ && blend == shadowBlend_) return;
    MakeShadowTarget(shadowFbo_, shadowMap_, size, blend);
    MakeShadowTarget(keptFbo_, keptMap_, size, blend);
    shadowBlend_ = blend;
    keptValid_ = false;
    differs_ = {0, 0, size, size};
    shadowSize_ = size;
}

// Makes one depth-only target, or gives an existing one new storage under the same names.
void GlRenderer::MakeShadowTarget(unsigned& fbo, unsigned& map, int size, bool blend) {
    if (!map) gl::GenTextures(1, &map);
    gl::BindTexture(gl::kTexture2D, map);
    // 16 bits over the sun's box are a millimetre or two a step, far finer than the
    // shadow's bias, at half the memory of 24.
    gl::TexImage2D(gl::kTexture2D, 0, static_cast<int>(gl::kDepthComponent16), size, size, 0,
                   gl::kDepthComponent, gl::kUnsignedShort, nullptr);
    // With comparison on, linear filtering blends the results of neighbouring texels in one
    // lookup; nearest gives a plain lit or shaded answer.
    const auto filter = static_cast<int>(blend ? gl::kLinear : gl::kNearest);
    gl::TexParameteri(gl::kTexture2D, gl::kTextureMinFilter, filter);
    gl::TexParameteri(gl::kTexture2D, gl::kTextureMagFilter, filter);
    gl::TexParameteri(gl::kTexture2D, gl::kTextureWrapS, static_cast<int>(gl::kClampToEdge));
    gl::TexParameteri(gl::kTexture2D, gl::kTextureWrapT, static_cast<int>(gl::kClampToEdge));
    // A shadow sampler returns the result of a depth comparison, which the texture has to be set
    // up for.
    gl::TexParameteri(gl::kTexture2D, gl::kTextureCompareMode,
                      static_cast<int>(gl::kCompareRefToTexture));
    gl::TexParameteri(gl::kTexture2D, gl::kTextureCompareFunc, static_cast<int>(gl::kLequal));
    if (!fbo) gl::GenFramebuffers(1, &fbo);
    gl::BindFramebuffer(gl::kFramebuffer, fbo);
    gl::FramebufferTexture2D(gl::kFramebuffer, gl::kDepthAttachment, gl::kTexture2D, map, 0);
    const gl::GLenum none = gl::kNone;
    // There is no colour attachment, so drawing and reading colour are both turned off; desktop GL
    // may otherwise call the framebuffer incomplete.
    gl::DrawBuffers(1, &none);
    gl::ReadBuffer(gl::kNone);
}

// Works out the sun's box for this frame from one camera's view and from the heights of what can
// take a shadow there. Needs at least one camera in the frame and sunDirection_ already set.
ShadowView GlRenderer::FitShadow(const FrameInput& frame, int size) const {
    // The player's camera, not the minimap's, decides where the map's texels go.
    const Camera* main = Camera::main();
    const bool drawn =
        std::find(frame.cameras.begin(), frame.cameras.end(), main) != frame.cameras.end();
    // If the main camera is not drawn this frame, the last one in the list stands in.
    const Camera& eye = drawn ? *main : *frame.cameras.back();
    ShadowView view;
    view.eyeViewProj = eye.viewProjectionMatrix();
    view.distance = frame.settings.shadowDistance;
    view.sunDirection = sunDirection_;
    view.resolution = size;
    // The heights of the surfaces in view that take a shadow bound the box.
    bool any = false;
    for (const MeshRenderer* m : frame.meshes) {
        if (!m->receiveShadows || m->material.mode != BlendMode::Opaque) continue;
        if (!eye.cullingMask.Contains(m->gameObject().layer())) continue;
        const Bounds b = m->worldBounds();
        if (!Camera::BoxInView(view.eyeViewProj, b)) continue;
        // The first surface sets both heights outright, so the view's starting values do not
        // stretch the box. With no such surface those values stay.
        view.floorY = any ? std::min(view.floorY, b.min.y) : b.min.y;
        view.topY = any ? std::max(view.topY, b.max.y) : b.max.y;
        any = true;
    }
    // The box the kept map was drawn for stays while it still holds the view.
    view.Fit(keptValid_ ? &keptView_ : nullptr);
    return view;
}

// Draws one camera's view into its rectangle of the bound target. It leaves depth writes on and
// the scissor test off, as the next camera and the resolving blit need.
void GlRenderer::DrawCamera(const FrameInput& frame, Camera& camera, int width, int height,
                            RenderStats& stats) {
    const Vec4 r = camera.pixelRect();
    // The camera's rectangle is in screen units and the target may have another size: with a
    // screen 1280 wide and a target of 640, x 1000 and width 200 become 500 and 100. The floor of
    // 1 avoids a division by zero.
    const float sx = width / std::max(frame.screenSize.x, 1.0f),
                sy = height / std::max(frame.screenSize.y, 1.0f);
    const int x = static_cast<int>(std::lround(r.x * sx)),
              y = static_cast<int>(std::lround(r.y * sy));
    const int w = static_cast<int>(std::lround(r.z * sx)),
              h = static_cast<int>(std::lround(r.w * sy));
    if (w <= 0 || h <= 0) return;
    gl::Viewport(x, y, w, h);
    // The viewport does not limit a clear, so without the scissor box a small view would wipe the
    // whole picture.
    gl::Enable(gl::kScissorTest);
    gl::Scissor(x, y, w, h);
    gl::DepthMask(1);
    // With any other setting nothing is cleared, and the view is drawn over the sky or over an
    // earlier camera's picture.
    if (camera.clearFlags == CameraClear::SolidColor) {
        const Color c = camera.backgroundColor;
        gl::ClearColor(c.r, c.g, c.b, c.a);
        gl::Clear(gl::kColorBufferBit | gl::kDepthBufferBit);
    } else if (camera.clearFlags == CameraClear::DepthOnly) {
        gl::Clear(gl::kDepthBufferBit);
    }

    // A new number makes the lighting stored in each lit program out of date, so DrawMeshes sets
    // it once more for this view.
    ++viewCount_;
    CameraView view;
    view.viewProj = camera.viewProjectionMatrix();
    view.position = camera.transform().position();
    // The torches nearest the eye light the scene.
    viewLights_.Gather(frame.lights, view.position, frame.time);
    // A map seen from high above is not seen through the air: no fog.
    view.fog = frame.settings.fog && camera.projection != CameraProjection::Orthographic;
    view.forward = camera.transform().forward();
    view.right = camera.transform().right();
    view.up = camera.transform().up();

    std::vector<MeshRenderer*> opaque, transparent;
    for (MeshRenderer* m : frame.meshes) {
        if (!camera.cullingMask.Contains(m->gameObject().layer()) ||
            !Camera::BoxInView(view.viewProj, m->worldBounds()))
            continue;
        (m->material.transparent() ? transparent : opaque).push_back(m);
    }
    std::vector<Renderer*> effects;
    for (Renderer* e : frame.effects) {
        if (camera.cullingMask.Contains(e->gameObject().layer()) &&
            Camera::BoxInView(view.viewProj, e->worldBounds()))
            effects.push_back(e);
    }
    // Depth is measured along the view's direction to the middle of the box, not as a distance:
    // from the origin looking along z, a box centred at (3,0,10) has depth 10.
    auto depthOf = [&](const Renderer* m) {
        return glm::dot(m->worldBounds().center() - view.position, view.forward);
    };
    // Gives each mesh its program key, torches and depth, all of which hold for this view alone.
    auto drawsOf = [&](const std::vector<MeshRenderer*>& list) {
        std::vector<SurfaceDraw> draws(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            SurfaceDraw& d = draws[i];
            d.mesh = list[i];
            d.key = LitKey(frame, view, *d.mesh, d.torches, d.torchCount);
            d.depth = depthOf(d.mesh);
        }
        return draws;
    };
    std::vector<SurfaceDraw> solid = drawsOf(opaque), blended = drawsOf(transparent);
    // Blending needs what lies behind to be there first, so these go far to near, whatever changes
    // of program that costs. Equal depths keep the scene's order.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const SurfaceDraw& a, const SurfaceDraw& b) { return a.depth > b.depth; });
    // Solid things by program, then by shape and colour, then near to far: a program's
    // draws follow each other, copies that look alike are one draw, and near to far
    // lets the depth test skip hidden pixels (the depth pre-pass, where the preset has
    // it, leaves only the nearest surface of each pixel to be shaded whatever the order).
    std::stable_sort(solid.begin(), solid.end(), [](const SurfaceDraw& a, const SurfaceDraw& b) {
        return DrawOrder(a) < DrawOrder(b);
    });

    gl::Enable(gl::kDepthTest);
    gl::DepthFunc(gl::kLequal);
    gl::Enable(gl::kCullFace);
    gl::CullFace(gl::kBack);
    gl::Disable(gl::kBlend);
    UploadInstances(solid);
    // With the depths laid down, the lit pass need not write them again, and its less-or-equal
    // test lets the same surface through. If the pre-pass has no program, writes stay on and the
    // solids sort themselves out as usual.
    if (frame.quality.depthPrepass && DepthPrepass(view, solid, stats)) gl::DepthMask(0);
    DrawMeshes(frame, view, solid, stats);
    gl::Enable(gl::kBlend);
    // Blended surfaces are hidden by solids but do not hide each other.
    gl::DepthMask(0);
    // This overwrites the solids' matrices, so it must wait until they are drawn.
    UploadInstances(blended);
    DrawMeshes(frame, view, blended, stats);
    DrawEffects(frame, view, effects, stats);
    DrawDebugLines(frame, view, stats);
    gl::DepthMask(1);
    gl::Disable(gl::kScissorTest);
}

// Lays down the solids' depth with colour writes off. Returns false if its program failed, so the
// caller knows to keep writing depth in the lit pass.
bool GlRenderer::DepthPrepass(const CameraView& view, const std::vector<SurfaceDraw>& list,
                              RenderStats& stats) {
    // On a software renderer shading is the frame's cost: with the depth of the
    // nearest surface known, every pixel is shaded once however the solids overlap.
    const Program* p =
        Ready(prepass_, shaders::kLitVertex, shaders::kPrepassFragment, LitDefines(0));
    if (!p) return false;
    gl::UseProgram(p->id);
    SetMat4(p->Uniform(UniformId::ViewProj), view.viewProj);
    gl::ColorMask(0, 0, 0, 0);
    // Depth needs only the shape: a run of one shape is one draw whatever its looks.
    for (size_t i = 0; i < list.size();) {
        const MeshRenderer& m = *list[i].mesh;
        size_t end = i + 1;
        while (end < list.size() && SameShape(m, *list[end].mesh)) ++end;
        // Runs are found in the list's order, so `i` is also the first copy's place in the
        // instance buffer. Here copies of one shape in different colours join, which the lit pass
        // has to draw apart.
        DrawCopies(MeshFor(m.mesh, m.segments, !m.material.flatShading), i, end - i, stats);
        i = end;
    }
    // Left off, this would make all that follows invisible.
    gl::ColorMask(1, 1, 1, 1);
    return true;
}

// Sets what is the same for all meshes of a view: camera, sun, ambient light, fog, pits and the
// shadow map. GL keeps uniforms with the program, so once a view for each program is enough.
void GlRenderer::SetLighting(const Program& p, const FrameInput& frame, const CameraView& view) {
    const RenderSettings& s = frame.settings;
    SetMat4(p.Uniform(UniformId::ViewProj), view.viewProj);
    SetMat4(p.Uniform(UniformId::LightViewProj), lightViewProj_);
    gl::Uniform3f(p.Uniform(UniformId::CameraPos), view.position.x, view.position.y,
                  view.position.z);
    gl::Uniform1i(p.Uniform(UniformId::HasSun), hasSun_ ? 1 : 0);
    gl::Uniform3f(p.Uniform(UniformId::SunDir), sunDirection_.x, sunDirection_.y, sunDirection_.z);
    SetColor3(p.Uniform(UniformId::SunColor), sunColor_);
    // Before the first map is made there is nothing to sample, so the strength is 0.
    gl::Uniform1f(p.Uniform(UniformId::ShadowStrength), shadowSize_ > 0 ? shadowStrength_ : 0.0f);
    // Turns a spread in texels into a share of the map's width: 2 texels of 1024 are about
    // 0.00195.
    gl::Uniform1f(
        p.Uniform(UniformId::ShadowTexel),
        shadowSize_ > 0 ? frame.quality.shadowSpread / static_cast<float>(shadowSize_) : 0.0f);
    SetColor3(p.Uniform(UniformId::AmbientSky), s.ambientSky);
    SetColor3(p.Uniform(UniformId::AmbientGround), s.ambientGround);
    gl::Uniform4f(p.Uniform(UniformId::FogColor), s.fogColor.r, s.fogColor.g, s.fogColor.b,
                  view.fog ? 1.0f : 0.0f);
    gl::Uniform2f(p.Uniform(UniformId::FogRange), s.fogStart, s.fogEnd);
    gl::Uniform3f(p.Uniform(UniformId::Pit), s.pitTop, s.pitDepth, s.pitDarkness);
    SetColor3(p.Uniform(UniformId::PitColor), s.pitColor);
    // Unit 0 later serves the finished picture and the UI too; both bind their own textures.
    gl::ActiveTexture(gl::kTexture0);
    gl::BindTexture(gl::kTexture2D, sampledShadow_);
    gl::Uniform1i(p.Uniform(UniformId::ShadowMap), 0);
}

// Packs each torch into two groups of four floats: place with range, and colour with intensity.
// Torch 2 fills floats 8 to 11 of both arrays. `count` must not pass kMax, the arrays' room.
void GlRenderer::SetTorches(const Program& p, const PointLightSet::Indices& torches, int count) {
    float pos[PointLightSet::kMax * 4] = {}, col[PointLightSet::kMax * 4] = {};
    for (int i = 0; i < count; ++i) {
        const PointLightData& l = viewLights_.lights()[static_cast<size_t>(torches[i])];
        const auto at = static_cast<size_t>(i) * 4;
        std::copy_n(glm::value_ptr(l.position), 3, pos + at);
        pos[at + 3] = l.range;
        col[at + 0] = l.color.r;
        col[at + 1] = l.color.g;
        col[at + 2] = l.color.b;
        col[at + 3] = l.intensity;
    }
    gl::Uniform1i(p.Uniform(UniformId::PointCount), count);
    gl::Uniform4fv(p.Uniform(UniformId::PointPos), count, pos);
    gl::Uniform4fv(p.Uniform(UniformId::PointColor), count, col);
}

// Draws a list as runs of equal neighbours, one instanced draw a run. The list must be the one
// last given to UploadInstances. Blending and depth writes are the caller's to set, so solids and
// blended surfaces share this code.
void GlRenderer::DrawMeshes(const FrameInput& frame, const CameraView& view,
                            const std::vector<SurfaceDraw>& list, RenderStats& stats) {
    const Program* current = nullptr;
    for (size_t i = 0; i < list.size();) {
        const SurfaceDraw& d = list[i];
        // For the list A A A B the first run is 0 to 3 and the second 3 to 4.
        size_t end = i + 1;
        while (end < list.size() && DrawnAlike(d, list[end])) ++end;
        const MeshRenderer& m = *d.mesh;
        const Material& mat = m.material;
        Program* lit = Lit(d.key);
        if (!lit) {
            // The run is passed over as a whole, so the places of those after it still match the
            // instance buffer.
            i = end;
            continue;
        }
        if (lit != current) {
            current = lit;
            gl::UseProgram(lit->id);
            // Solid and blended lists may use the same program in one view; the second time it
            // finds its lighting already set.
            if (lit->litView != viewCount_) {
                lit->litView = viewCount_;
                SetLighting(*lit, frame, view);
            }
        }
        const Program& p = *lit;
        // For solids blending is off, so this has no effect on them.
        if (mat.mode == BlendMode::Additive) {
            gl::BlendFunc(gl::kSrcAlpha, gl::kOne);
        } else {
            gl::BlendFunc(gl::kSrcAlpha, gl::kOneMinusSrcAlpha);
        }
        gl::Uniform4f(p.Uniform(UniformId::Color), mat.color.r, mat.color.g, mat.color.b,
                      mat.color.a);
        // Emission keeps its strength in alpha, which scales the colour here.
        SetColor3(p.Uniform(UniformId::Emission), mat.emission, mat.emission.a);
        gl::Uniform1i(p.Uniform(UniformId::Mode), static_cast<int>(mat.mode));
        gl::Uniform1f(p.Uniform(UniformId::Smoothness), mat.smoothness);
        gl::Uniform1f(p.Uniform(UniformId::Dissolve), mat.dissolve());
        gl::Uniform1f(p.Uniform(UniformId::SoftDisc), mat.GetFloat("_SoftDisc"));
        // LitKey turns the point lights on exactly when the count is above 0, so the programs
        // without them need none of this.
        if (d.torchCount > 0) SetTorches(p, d.torches, d.torchCount);
        DrawCopies(MeshFor(m.mesh, m.segments, !mat.flatShading), i, end - i, stats);
        i = end;
    }
}

// Uploads vertices and draws them at once with whatever program and blending are set. Effects and
// debug lines share its buffer, each refilling it. Lines count as a draw call but add no
// triangles.
void GlRenderer::StreamEffect(const std::vector<EffectVertex>& vertices, unsigned mode,
                              RenderStats& stats) {
    if (vertices.empty()) return;
    gl::BindVertexArray(effectVao_);
    gl::BindBuffer(gl::kArrayBuffer, effectVbo_);
    gl::BufferData(gl::kArrayBuffer,
                   static_cast<gl::GLsizeiptr>(vertices.size() * sizeof(EffectVertex)),
                   vertices.data(), gl::kStreamDraw);
    gl::DrawArrays(mode, 0, static_cast<int>(vertices.size()));
    ++stats.drawCalls;
    if (mode == gl::kTriangles) stats.triangles += static_cast<int>(vertices.size() / 3);
}

// Collects all visible effects into two lists and draws each at one go, instead of one draw an
// effect. Additive ones come after blended ones, whatever their depth.
void GlRenderer::DrawEffects(const FrameInput& frame, const CameraView& view,
                             const std::vector<Renderer*>& list, RenderStats& stats) {
    if (list.empty()) return;
    EffectBatch batch;
    // The eye's place and axes go into the batch before BuildEffect runs, so an effect can read
    // them there.
    batch.cameraPosition = view.position;
    batch.cameraRight = view.right;
    batch.cameraUp = view.up;
    for (const Renderer* r : list) r->BuildEffect(batch);
    const Program* effect = Ready(effect_, shaders::kEffectVertex, shaders::kEffectFragment);
    if (!effect) return;
    const Program& p = *effect;
    gl::UseProgram(p.id);
    SetMat4(p.Uniform(UniformId::ViewProj), view.viewProj);
    gl::Uniform3f(p.Uniform(UniformId::CameraPos), view.position.x, view.position.y,
                  view.position.z);
    const RenderSettings& s = frame.settings;
    gl::Uniform4f(p.Uniform(UniformId::FogColor), s.fogColor.r, s.fogColor.g, s.fogColor.b,
                  view.fog ? 1.0f : 0.0f);
    gl::Uniform2f(p.Uniform(UniformId::FogRange), s.fogStart, s.fogEnd);
    // Effects are drawn from both sides. Culling stays off afterwards; DrawCamera turns it on
    // again for the next view.
    gl::Disable(gl::kCullFace);
    gl::BlendFunc(gl::kSrcAlpha, gl::kOneMinusSrcAlpha);
    gl::Uniform1i(p.Uniform(UniformId::Additive), 0);
    StreamEffect(batch.blended, gl::kTriangles, stats);
    gl::BlendFunc(gl::kSrcAlpha, gl::kOne);
    gl::Uniform1i(p.Uniform(UniformId::Additive), 1);
    StreamEffect(batch.additive, gl::kTriangles, stats);
    gl::BlendFunc(gl::kSrcAlpha, gl::kOneMinusSrcAlpha);
}

// Draws debug lines last in a view and through everything. They borrow the effect program, so its
// fog has to be set again here.
void GlRenderer::DrawDebugLines(const FrameInput& frame, const CameraView& view,
                                RenderStats& stats) {
    if (!frame.debugLines || frame.debugLines->empty()) return;
    std::vector<EffectVertex> vertices;
    vertices.reserve(frame.debugLines->size() * 2);
    for (const DebugLine& l : *frame.debugLines) {
        // Both ends take the same uv, so it does not change along the line.
        vertices.push_back({l.a, {0.5f, 0.5f}, l.color});
        vertices.push_back({l.b, {0.5f, 0.5f}, l.color});
    }
    const Program* effect = Ready(effect_, shaders::kEffectVertex, shaders::kEffectFragment);
    if (!effect) return;
    const Program& p = *effect;
    gl::UseProgram(p.id);
    SetMat4(p.Uniform(UniformId::ViewProj), view.viewProj);
    // A fourth value of 0 turns the fog off; DrawEffects may have left it on in this program.
    gl::Uniform4f(p.Uniform(UniformId::FogColor), 0, 0, 0, 0);
    gl::Uniform1i(p.Uniform(UniformId::Additive), 0);
    // Without the depth test a line behind a wall still shows.
    gl::Disable(gl::kDepthTest);
    gl::BlendFunc(gl::kSrcAlpha, gl::kOneMinusSrcAlpha);
    StreamEffect(vertices, gl::kLines, stats);
    gl::Enable(gl::kDepthTest);
}

// Draws the UI over what the bound framebuffer holds, at `width` by `height` pixels. With no UI in
// the frame it returns before even its textures are touched.
void GlRenderer::DrawUi(const FrameInput& frame, int width, int height, RenderStats& stats) {
    if (!frame.ui || frame.ui->vertices.empty()) return;
    UploadTexture(icons_, frame.icons);
    UploadTexture(font_, frame.font);
    gl::Viewport(0, 0, width, height);
    gl::Disable(gl::kDepthTest);
    gl::Disable(gl::kCullFace);
    gl::Enable(gl::kBlend);
    gl::BlendFunc(gl::kSrcAlpha, gl::kOneMinusSrcAlpha);
    Program& p = ui_;
    gl::UseProgram(p.id);
    // UI vertices are in screen pixels; the drawable may be larger (high DPI).
    gl::Uniform2f(p.Uniform(UniformId::Screen), frame.screenSize.x, frame.screenSize.y);
    gl::Uniform1i(p.Uniform(UniformId::Texture), 0);
    gl::ActiveTexture(gl::kTexture0);
    gl::BindVertexArray(uiVao_);
    gl::BindBuffer(gl::kArrayBuffer, uiVbo_);
    gl::BufferData(gl::kArrayBuffer,
                   static_cast<gl::GLsizeiptr>(frame.ui->vertices.size() * sizeof(UiVertex)),
                   frame.ui->vertices.data(), gl::kStreamDraw);
    for (const UiBatch& b : frame.ui->batches) {
        // The font holds coverage alone and takes its colour from the vertices, while icons bring
        // their own, so the shader is told which it has.
        const bool font = b.texture == UiTexture::Font;
        gl::BindTexture(gl::kTexture2D, font ? font_.id : icons_.id);
        gl::Uniform1i(p.Uniform(UniformId::Coverage), font ? 1 : 0);
        // All batches lie in the one buffer uploaded above, and `first` is counted in vertices.
        // They are drawn in order, so later ones cover earlier ones.
        gl::DrawArrays(gl::kTriangles, static_cast<int>(b.first), static_cast<int>(b.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(b.count / 3);
    }
    gl::Enable(gl::kDepthTest);
}

namespace {
// A picture drawn from, filtered when scaled.
unsigned MakePictureTexture(int width, int height) {
    unsigned id = 0;
    gl::GenTextures(1, &id);
    gl::BindTexture(gl::kTexture2D, id);
    gl::TexImage2D(gl::kTexture2D, 0, static_cast<int>(gl::kRgba8), width, height, 0, gl::kRgba,
                   gl::kUnsignedByte, nullptr);
    gl::TexParameteri(gl::kTexture2D, gl::kTextureMinFilter, static_cast<int>(gl::kLinear));
    gl::TexParameteri(gl::kTexture2D, gl::kTextureMagFilter, static_cast<int>(gl::kLinear));
    gl::TexParameteri(gl::kTexture2D, gl::kTextureWrapS, static_cast<int>(gl::kClampToEdge));
    gl::TexParameteri(gl::kTexture2D, gl::kTextureWrapT, static_cast<int>(gl::kClampToEdge));
    return id;
}
}  // namespace

// Gives a target the size, samples and kind asked for, rebuilding it whole if any of them differ.
// A target that already fits is left unbound, so callers bind it themselves.
void GlRenderer::EnsureTarget(Target& t, int width, int height, int samples, bool world) {
    if (t.fbo && t.width == width && t.height == height && t.samples == samples && t.world == world)
        return;
    ReleaseTarget(t);
    t.width = width;
    t.height = height;
    t.samples = samples;
    t.world = world;
    gl::GenFramebuffers(1, &t.fbo);
    gl::BindFramebuffer(gl::kFramebuffer, t.fbo);
    // A world of one sample is drawn from directly, so its colour is a texture; otherwise it is a
    // renderbuffer. Both kinds share the `color` field, and ReleaseTarget repeats this test to
    // delete the right one.
    if (world && samples == 0) {
        t.color = MakePictureTexture(width, height);
        gl::FramebufferTexture2D(gl::kFramebuffer, gl::kColorAttachment0, gl::kTexture2D, t.color,
                                 0);
    } else {
        gl::GenRenderbuffers(1, &t.color);
        gl::BindRenderbuffer(gl::kRenderbuffer, t.color);
        gl::RenderbufferStorageMultisample(gl::kRenderbuffer, t.samples, gl::kRgba8, width, height);
        gl::FramebufferRenderbuffer(gl::kFramebuffer, gl::kColorAttachment0, gl::kRenderbuffer,
                                    t.color);
    }
    // The off-screen target receives a finished picture and the UI, neither of which tests depth.
    if (!world) return;
    gl::GenRenderbuffers(1, &t.depth);
    gl::BindRenderbuffer(gl::kRenderbuffer, t.depth);
    // The sample count must equal the colour's, or the framebuffer is incomplete.
    gl::RenderbufferStorageMultisample(gl::kRenderbuffer, t.samples, gl::kDepth24Stencil8, width,
                                       height);
    gl::FramebufferRenderbuffer(gl::kFramebuffer, gl::kDepthStencilAttachment, gl::kRenderbuffer,
                                t.depth);
}

// Returns the framebuffer a multisampled target resolves into, of the target's own size. It is
// kept until the target is released.
unsigned GlRenderer::ResolveFbo(Target& t) {
    if (t.resolveFbo) return t.resolveFbo;
    // Multisampled pixels cannot be drawn from directly: resolve into a plain picture,
    // made when first needed, so a world of one sample a pixel (the cheap preset's)
    // holds no second copy of itself.
    gl::GenFramebuffers(1, &t.resolveFbo);
    t.resolveColor = MakePictureTexture(t.width, t.height);
    gl::BindFramebuffer(gl::kFramebuffer, t.resolveFbo);
    gl::FramebufferTexture2D(gl::kFramebuffer, gl::kColorAttachment0, gl::kTexture2D,
                             t.resolveColor, 0);
    return t.resolveFbo;
}

// Frees whatever the target holds and resets it, so it can be called on an empty one and
// EnsureTarget will see that it must build anew.
void GlRenderer::ReleaseTarget(Target& t) {
    if (t.fbo) gl::DeleteFramebuffers(1, &t.fbo);
    if (t.resolveFbo) gl::DeleteFramebuffers(1, &t.resolveFbo);
    if (t.color && t.world && t.samples == 0)
        gl::DeleteTextures(1, &t.color);
    else if (t.color)
        gl::DeleteRenderbuffers(1, &t.color);
    if (t.depth) gl::DeleteRenderbuffers(1, &t.depth);
    if (t.resolveColor) gl::DeleteTextures(1, &t.resolveColor);
    t = Target{};
}

// Draws a frame off screen and returns it as RGBA bytes, top row first. If the target cannot be
// made it returns false and leaves `rgba` untouched. The target is kept for the next call of the
// same size.
bool GlRenderer::RenderToPixels(const FrameInput& frame, int width, int height,
                                std::vector<uint8_t>& rgba, RenderStats& stats,
                                std::string* error) {
    // One sample and no depth will do, since Render draws the world in its own target and brings
    // only the picture here.
    EnsureTarget(offscreen_, width, height, 0, false);
    gl::BindFramebuffer(gl::kFramebuffer, offscreen_.fbo);
    if (gl::CheckFramebufferStatus(gl::kFramebuffer) != gl::kFramebufferComplete) {
        if (error)
            *error = Concat("the off-screen target of ", width, "x", height, " is not usable");
        ReleaseTarget(offscreen_);
        return false;
    }
    Render(frame, offscreen_.fbo, width, height, stats);
    gl::BindFramebuffer(gl::kReadFramebuffer, offscreen_.fbo);
    // The cast comes first, so the product is worked out as a size_t and not as an int.
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    gl::PixelStorei(gl::kPackAlignment, 1);
    gl::ReadPixels(0, 0, width, height, gl::kRgba, gl::kUnsignedByte, bottomUp.data());
    gl::BindFramebuffer(gl::kFramebuffer, 0);
    rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL counts rows from the bottom, so they are turned over: with a height of 3, output row 0
    // takes row 2, row 1 stays and row 2 takes row 0.
    for (int y = 0; y < height; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                    rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    // Screenshots are opaque pictures, whatever alpha the blending left.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace vm::detail
