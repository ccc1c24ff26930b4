#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/enabled_components.h"
#include "platform/core/engine_system.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/render/debug_draw.h"
#include "platform/render/quality_preset.h"
#include "platform/render/render_settings.h"

namespace vm {

class Camera;
class Engine;
class Light;
class Renderer;

namespace detail {
class GlRenderer;
struct FrameInput;
class OffscreenContext;
}  // namespace detail

/// Figures of the last drawn frame.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int cameras = 0;
    float frameMilliseconds = 0;  // smoothed unscaled frame time, for the overlay
};

/// Draws the world and the UI. It needs a GL context only to draw: without one
/// (headless runs) it still keeps renderer visibility up to date, so game code
/// that reacts to leaving the screen behaves the same.
class RenderSystem : public EngineSystem {
  public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    int order() const override { return 100; }
    void OnEndOfFrame() override;
    void OnRender() override;
    void OnSceneLoaded() override;

    /// Starts drawing into the current GL context (the window's). `getProc`
    /// resolves GL entry points; `gles` picks the GL ES shader dialect.
    /// Returns false, with `error`, when the context lacks what the renderer needs.
    bool AttachContext(void* (*getProc)(const char*), bool gles, std::string* error);
    /// Releases GL objects; the context must still be current.
    void DetachContext();
    bool hasContext() const { return gl_ != nullptr; }
    /// The drawable size in pixels of the attached window (defaults to the screen size).
    void SetDrawableSize(int width, int height);

    /// Draws the current state of the scene into an off-screen image of
    /// width × height and returns its RGBA rows, top row first. Creates an
    /// off-screen context when none is attached.
    bool RenderToPixels(int width, int height, std::vector<uint8_t>& rgba, std::string* error);

    /// The GL renderer string ("llvmpipe …"); empty before a context.
    std::string rendererName() const;
    const RenderStats& stats() const { return stats_; }
    const RenderSettings& settings() const { return settings_; }
    void SetSettings(const RenderSettings& s) { settings_ = s; }

    /// The quality preset frames are drawn with: the one the game asked for
    /// (QualitySettings), held at or below the ceiling.
    const QualityPreset& quality();
    const QualityPresets& qualityPresets();
    /// The highest preset this device draws with: attaching a context sets it from the
    /// GL renderer (a software renderer gets the cheap preset); off-screen pictures of a
    /// context of their own show the game's chosen preset.
    /// A ceiling set here stays whatever context comes.
    int qualityCeiling() const { return qualityCeiling_; }
    void SetQualityCeiling(int level) {
        qualityCeiling_ = level;
        ceilingChosen_ = true;
    }

    /// The frames-per-second overlay (F3 in a window).
    bool showStats = false;
    /// Collider and navigation lines over the scene (--debug-physics).
    bool debugPhysics = false;
    void AddDebugPainter(DebugPainter painter) { debugPainters_.push_back(std::move(painter)); }
    DebugDraw& debugDraw() { return debugDraw_; }

    /// The window gained (true) or lost (false) the input focus; the game pauses on loss.
    Event<bool> focusChanged;

    // Used by Renderer as it is enabled and disabled.
    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    /// Enabled renderers on active objects.
    std::vector<Renderer*> renderers() const;

    /// Sees which renderers some camera can see and sends the visibility callbacks.
    void UpdateVisibility();

    /// Enabled cameras and lights on active objects, in creation order; kept between
    /// frames and gathered again when one is enabled or disabled (which they report).
    const std::vector<Camera*>& cameras();
    const std::vector<Light*>& lights();
    void OnCamerasChanged() { cameras_.MarkStale(); }
    void OnLightsChanged() { lights_.MarkStale(); }

  private:
    void Gather(detail::FrameInput& frame);
    void Notify(Renderer& renderer, bool visible);

    Engine& engine_;
    RenderSettings settings_;
    RenderStats stats_;
    std::optional<QualityPresets> presets_;
    int qualityCeiling_ = 1 << 20;
    bool ceilingChosen_ = false;
    std::unique_ptr<detail::GlRenderer> gl_;
    std::unique_ptr<detail::OffscreenContext> offscreen_;
    mutable std::vector<Ref<Renderer>> renderers_;
    mutable bool renderersSorted_ = true;
    EnabledComponents<Camera> cameras_;
    EnabledComponents<Light> lights_;
    std::vector<DebugPainter> debugPainters_;
    DebugDraw debugDraw_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
};

}  // namespace vm
