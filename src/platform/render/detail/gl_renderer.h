#pragma once
#include <array>
// The GL side of the renderer: programs, meshes, textures and the passes of a
// frame. Only the render module sees this header.

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/debug_draw.h"
#include "platform/render/effect_batch.h"
#include "platform/render/mesh.h"
#include "platform/render/point_light_set.h"
#include "platform/render/quality_preset.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/shadow_casters.h"
#include "platform/render/shadow_view.h"
#include "platform/ui/ui_draw_list.h"

namespace vm {
class Camera;
class Light;
class MeshRenderer;
}  // namespace vm

namespace vm::detail {

/// Everything a frame draws, gathered from the scene by the RenderSystem.
struct FrameInput {
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> meshes;
    std::vector<Renderer*> effects;
    std::vector<Light*> lights;
    RenderSettings settings;
    QualityPreset quality;
    double time = 0;
    Vec2 screenSize{1280, 720};
    const std::vector<DebugLine>* debugLines = nullptr;
    const UiDrawList* ui = nullptr;
    UiImage icons;
    UiImage font;
};

class GlRenderer {
  public:
    /// Loads GL and builds the programs; null with `error` when that fails.
    static std::unique_ptr<GlRenderer> Create(void* (*getProc)(const char*), bool gles,
                                              std::string* error);
    ~GlRenderer();

    std::string name() const { return name_; }
    /// Draws one frame into `framebuffer` (0: the window) of width × height pixels.
    void Render(const FrameInput& frame, unsigned framebuffer, int width, int height,
                RenderStats& stats);
    /// Draws into an off-screen target and reads it back, top row first.
    bool RenderToPixels(const FrameInput& frame, int width, int height, std::vector<uint8_t>& rgba,
                        RenderStats& stats, std::string* error);

  private:
    /// Every uniform the programs set; a program without one holds -1 for it.
    enum class UniformId {
        LightViewProj,
        Model,
        ViewProj,
        CameraPos,
        HasSun,
        SunDir,
        SunColor,
        ShadowStrength,
        ShadowTexel,
        AmbientSky,
        AmbientGround,
        FogColor,
        FogRange,
        Pit,
        PitColor,
        ShadowMap,
        PointCount,
        PointPos,
        PointColor,
        NormalMatrix,
        Color,
        Emission,
        Mode,
        Smoothness,
        Dissolve,
        SoftDisc,
        Additive,
        Screen,
        Texture,
        Coverage,
        Count
    };
    struct Program {
        unsigned id = 0;
        /// Programs are built when first drawn with, so the first picture waits for none
        /// but the UI's; a program that failed is not tried again.
        bool tried = false;
        /// The view its lighting was last set for: a lit program is lit once a camera.
        uint64_t litView = 0;
        /// Looked up once, after linking: a frame sets them by index.
        std::array<int, static_cast<size_t>(UniformId::Count)> locations{};
        int Uniform(UniformId uniform) const { return locations[static_cast<size_t>(uniform)]; }
        void ResolveUniforms();
    };
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct GpuTexture {
        unsigned id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        /// Of an atlas of painted cells: how many of its cells the texture holds.
        size_t cells = 0;
    };
    struct Target {
        /// A world target has depth and is drawn from: its `color` is a texture when it
        /// has one sample a pixel. `color` is a render buffer otherwise, `resolveColor`
        /// always a texture.
        unsigned fbo = 0, color = 0, depth = 0;
        unsigned resolveFbo = 0, resolveColor = 0;
        bool world = false;
        int width = 0, height = 0, samples = 0;
    };
    struct CameraView {
        Mat4 viewProj{1};
        Vec3 position{0};
        Vec3 forward{0, 0, 1};
        Vec3 right{1, 0, 0};
        Vec3 up{0, 1, 0};
        bool fog = true;
    };

    /// One surface to draw in a camera view: its lit program, the torches that reach
    /// it and how far along the view it lies.
    struct SurfaceDraw {
        MeshRenderer* mesh = nullptr;
        int key = 0;
        float depth = 0;
        PointLightSet::Indices torches{};
        int torchCount = 0;
    };
    /// A drawn copy's matrices as the lit vertex code reads them.
    struct Instance {
        float model[16];
        float normal[9];
    };
    using DrawOrderKey = std::tuple<int, int, int, bool, float, float, float, float, float>;

    GlRenderer() = default;
    bool Init(bool gles, std::string* error);
    bool BuildProgram(Program& p, const char* vertex, const char* fragment, std::string* error,
                      const std::string& defines = "");
    /// The program, built on first use; null (the failure logged once) when it cannot be.
    const Program* Ready(Program& p, const char* vertex, const char* fragment,
                         const std::string& defines = "");
    /// Which lit program draws `m`: the preset's shadow filter and only the features
    /// the surface and the frame use.
    /// `torches` and `torchCount` receive the kept torches that reach `m`.
    int LitKey(const FrameInput& frame, const CameraView& view, const MeshRenderer& m,
               PointLightSet::Indices& torches, int& torchCount) const;
    /// The part of a lit program's key the whole frame shares.
    int FrameLitKey(const FrameInput& frame) const;
    Program* Lit(int key);
    const GpuMesh& MeshFor(PrimitiveType type, int segments, bool smooth);
    static void DrawGpuMesh(const GpuMesh& g, RenderStats& stats);
    /// Points the bound mesh's copy attributes at the instance buffer from copy `first`.
    void PointInstances(size_t first);
    /// Draws copies first .. first + count of the uploaded instances.
    void DrawCopies(const GpuMesh& g, size_t first, size_t count, RenderStats& stats);
    /// Puts the matrices of a list's surfaces, in its order, into the instance buffer.
    void UploadInstances(const std::vector<SurfaceDraw>& list);
    static DrawOrderKey DrawOrder(const SurfaceDraw& d);
    /// Two neighbours in a list that one draw can hold.
    static bool DrawnAlike(const SurfaceDraw& a, const SurfaceDraw& b);
    void UploadTexture(GpuTexture& tex, const UiImage& image);
    static void UploadCells(GpuTexture& tex, const IconAtlas& atlas);
    void EnsureTarget(Target& t, int width, int height, int samples, bool world);
    /// The plain picture a target's samples resolve into, made on first use.
    unsigned ResolveFbo(Target& t);
    /// Resolves a target if it is multisampled; the texture holding its picture.
    unsigned PictureOf(Target& t);
    /// Draws a picture over the whole of the bound framebuffer, filtered when smaller.
    void DrawPicture(unsigned texture, int width, int height);
    int SamplesFor(const QualityPreset& quality) const;
    /// The preset draws the world smaller than the window.
    static bool Scaled(const QualityPreset& quality);
    void DrawFrame(const FrameInput& frame, unsigned framebuffer, int width, int height,
                   RenderStats& stats);
    void ReleaseTarget(Target& t);

    void ShadowPass(const FrameInput& frame, RenderStats& stats);
    /// Fills the bound shadow target with these casters' depth.
    void DrawCasters(const std::vector<const MeshRenderer*>& casters, RenderStats& stats);
    void EnsureShadowMap(int size, bool blend);
    static void MakeShadowTarget(unsigned& fbo, unsigned& map, int size, bool blend);
    ShadowView FitShadow(const FrameInput& frame, int size) const;
    void DrawCamera(const FrameInput& frame, Camera& camera, int width, int height,
                    RenderStats& stats);
    /// Lays down the depth of solid things before any is shaded; false when it cannot.
    bool DepthPrepass(const CameraView& view, const std::vector<SurfaceDraw>& list,
                      RenderStats& stats);
    void DrawMeshes(const FrameInput& frame, const CameraView& view,
                    const std::vector<SurfaceDraw>& list, RenderStats& stats);
    void SetLighting(const Program& p, const FrameInput& frame, const CameraView& view);
    void SetTorches(const Program& p, const PointLightSet::Indices& torches, int count);
    void DrawEffects(const FrameInput& frame, const CameraView& view,
                     const std::vector<Renderer*>& list, RenderStats& stats);
    void DrawDebugLines(const FrameInput& frame, const CameraView& view, RenderStats& stats);
    void DrawUi(const FrameInput& frame, int width, int height, RenderStats& stats);
    void StreamEffect(const std::vector<EffectVertex>& vertices, unsigned mode, RenderStats& stats);

    std::string name_;
    std::string header_;
    /// A GL ES context (WebGL 2 in a browser), whose blits follow stricter rules.
    bool gles_ = false;
    /// The lit programs by LitKey, built as surfaces first ask for them.
    std::map<int, Program> lit_;
    /// Counts the camera views drawn, for Program::litView.
    uint64_t viewCount_ = 0;
    /// The sun's shadow map was drawn this frame.
    bool shadowsDrawn_ = false;
    int frameLitKey_ = 1;
    /// The torches lighting the camera view being drawn.
    PointLightSet viewLights_;
    Program depth_, prepass_, effect_, ui_, picture_;
    std::map<std::tuple<int, int, bool>, GpuMesh> meshes_;
    unsigned effectVao_ = 0, effectVbo_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0;
    /// The screen-wide rectangle of DrawPicture, in 0..1.
    unsigned pictureVao_ = 0, pictureVbo_ = 0;
    /// The matrices of the copies drawn from a list, streamed each camera view.
    unsigned instanceVbo_ = 0;
    std::vector<Instance> instances_;
    GpuTexture icons_, font_;
    unsigned shadowFbo_ = 0, shadowMap_ = 0;
    /// The depth of the casters that stand still, drawn when they or the sun's box
    /// change; a frame copies it into the shadow map and adds the moving ones.
    unsigned keptFbo_ = 0, keptMap_ = 0;
    /// The map the lit programs sample this frame (the kept one when nothing moves).
    unsigned sampledShadow_ = 0;
    ShadowCasters casters_;
    /// The sun's box the kept map was drawn for.
    ShadowView keptView_;
    bool keptValid_ = false;
    /// Where the shadow map may differ from the kept one (the moving casters last drawn).
    ShadowView::TexelRect differs_;
    int shadowSize_ = 0;
    bool shadowBlend_ = true;
    bool hasSun_ = false;
    Mat4 lightViewProj_{1};
    Vec3 sunDirection_{0, -1, 0};
    Color sunColor_{1, 1, 1, 1};
    float shadowStrength_ = 0.7f;
    /// A screenshot's finished picture, read back.
    Target offscreen_;
    /// The world of a frame, at the preset's size and samples, drawn into the window
    /// or a screenshot.
    Target world_;
    int maxSamples_ = 0;
};

}  // namespace vm::detail
