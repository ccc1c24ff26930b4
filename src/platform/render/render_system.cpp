/*
 * Collects what a frame needs from the scene and hands it to a GL renderer, and tracks which
 * renderers a camera can see. UpdateVisibility runs at the end of a frame with or without GL and
 * calls back only on a change. Both ways of drawing go through Gather: OnRender for an attached
 * window, and RenderToPixels for pictures, which makes an off-screen context if there is no GL
 * renderer yet. Once that context exists, OnRender draws nothing.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/detail/gl_renderer.h"
#include "platform/render/detail/offscreen_context.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/platform_info.h"
#include "platform/ui/ui_system.h"

namespace vm {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {}

RenderSystem::~RenderSystem() {
    // The GL renderer's objects can be released only while their context is current, so the
    // context is made current first and destroyed last.
    if (offscreen_) offscreen_->MakeCurrent();
    gl_.reset();
    offscreen_.reset();
}

void RenderSystem::Register(Renderer& renderer) {
    // Registering twice is harmless: a second entry would have the renderer drawn twice.
    for (const auto& r : renderers_) {
        if (r == &renderer) return;
    }
    renderers_.emplace_back(&renderer);
    renderersSorted_ = false;
}

void RenderSystem::Unregister(Renderer& renderer) {
    // A visible renderer gets its invisible callback before it leaves the list, because
    // UpdateVisibility will no longer reach it.
    if (renderer.visible_) Notify(renderer, false);
    std::erase_if(renderers_, [&](const Ref<Renderer>& r) { return !r || r == &renderer; });
}

std::vector<Renderer*> RenderSystem::renderers() const {
    if (!renderersSorted_) {
        // Creation order keeps drawing, and so screenshots, the same from run to run;
        // sorted when one joins rather than every frame.
        std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
        // The comparison dereferences both refs, which is why the dead ones are erased first.
        // Renderers of one object compare equal, and the stable sort keeps them in the order they
        // registered.
        std::stable_sort(renderers_.begin(), renderers_.end(),
                         [](const Ref<Renderer>& a, const Ref<Renderer>& b) {
                             return a->gameObject().creationOrder() <
                                    b->gameObject().creationOrder();
                         });
        renderersSorted_ = true;
    }
    std::vector<Renderer*> out;
    out.reserve(renderers_.size());
    for (const auto& ref : renderers_) {
        Renderer* r = ref.Get();
        // Disabled renderers are left out of the result but stay in the list.
        if (r && r->isActiveAndEnabled()) out.push_back(r);
    }
    return out;
}

void RenderSystem::Notify(Renderer& renderer, bool visible) {
    // Set before the callbacks run, so an Unregister made from OnBecameInvisible finds it false
    // and does not notify again.
    renderer.visible_ = visible;
    // Copy the list: a callback may add components.
    std::vector<Component*> components;
    for (const auto& c : renderer.gameObject().components()) components.push_back(c.get());
    for (Component* c : components) {
        if (!c->isActiveAndEnabled()) continue;
        if (visible) {
            c->OnBecameVisible();
        } else {
            c->OnBecameInvisible();
        }
    }
}

void RenderSystem::UpdateVisibility() {
    std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
    struct View {
        const Camera* camera;
        Mat4 viewProjection;
    };
    std::vector<View> views;
    // Each camera's matrix is worked out once here rather than again for every renderer.
    for (const Camera* c : cameras()) views.push_back({c, c->viewProjectionMatrix()});
    for (Renderer* r : renderers()) {
        const Bounds bounds = r->worldBounds();
        bool seen = false;
        // One camera is enough, so the search stops at the first that takes the layer and has the
        // box in view. With no cameras, everything counts as unseen.
        for (const View& v : views) {
            if (v.camera->cullingMask.Contains(r->gameObject().layer()) &&
                Camera::BoxInView(v.viewProjection, bounds)) {
                seen = true;
                break;
            }
        }
        if (seen != r->visible_) Notify(*r, seen);
    }
}

void RenderSystem::OnEndOfFrame() {
    UpdateVisibility();
}

void RenderSystem::OnSceneLoaded() {
    // Replaces the settings whole, so values given through SetSettings do not outlive a scene
    // load.
    settings_ =
        RenderSettings::FromScene(engine_.scenes().settings(), engine_.scenes().activeSceneName());
}

bool RenderSystem::AttachContext(void* (*getProc)(const char*), bool gles, std::string* error) {
    gl_ = detail::GlRenderer::Create(getProc, gles, error);
    if (!gl_) return false;
    const QualityPresets& presets = qualityPresets();
    // A ceiling set through SetQualityCeiling wins over the one derived from the renderer's name.
    if (ceilingChosen_) return true;
    qualityCeiling_ = presets.CeilingFor(gl_->name());
    if (qualityCeiling_ < presets.top()) {
        Log::Info(Concat("quality: at most ", presets.At(qualityCeiling_, qualityCeiling_).name,
                         " on this renderer"));
    }
    return true;
}

const QualityPresets& RenderSystem::qualityPresets() {
    // Loaded on first use and then kept, so later changes to the asset are not picked up.
    if (!presets_) presets_ = QualityPresets::Load();
    return *presets_;
}

const QualityPreset& RenderSystem::quality() {
    // The level is asked for on each call, so a change by the game shows in the next frame
    // gathered.
    return qualityPresets().At(engine_.platform().qualityLevel(), qualityCeiling_);
}

void RenderSystem::DetachContext() {
    gl_.reset();
}

void RenderSystem::SetDrawableSize(int width, int height) {
    drawableWidth_ = width;
    drawableHeight_ = height;
}

std::string RenderSystem::rendererName() const {
    return gl_ ? gl_->name() : std::string();
}

namespace {

std::string StatsText(const RenderStats& s) {
    // A smoothed time of 16.67 ms shows as 60 fps and 16.7 ms; before the first timed frame the
    // time is 0, and the test avoids dividing by it.
    const float fps = s.frameMilliseconds > 0 ? 1000.0f / s.frameMilliseconds : 0;
    return Concat(static_cast<int>(std::lround(fps)), " fps  ",
                  std::lround(s.frameMilliseconds * 10) / 10.0, " ms  ", s.drawCalls, " draws  ",
                  s.triangles, " tris");
}

}  // namespace

const std::vector<Camera*>& RenderSystem::cameras() {
    return cameras_.Get();
}

const std::vector<Light*>& RenderSystem::lights() {
    return lights_.Get();
}

// The frame borrows pointers to the debug lines and the UI draw list, which the next Gather
// rebuilds, so it must be drawn before then.
void RenderSystem::Gather(detail::FrameInput& frame) {
    frame.cameras = Camera::allCameras();
    for (Renderer* r : renderers()) {
        if (auto* m = dynamic_cast<MeshRenderer*>(r)) {
            frame.meshes.push_back(m);
        } else {
            frame.effects.push_back(r);
        }
    }
    frame.lights = lights();
    frame.settings = settings_;
    frame.quality = quality();
    frame.time = engine_.time().time;
    frame.screenSize = engine_.input().screenSize;
    // Cleared even when debugPhysics is off, so lines from an earlier frame vanish once it is
    // switched off.
    debugDraw_.Clear();
    if (debugPhysics) {
        for (const auto& painter : debugPainters_) painter(debugDraw_);
    }
    frame.debugLines = &debugDraw_.lines();
    if (auto* ui = engine_.GetSystem<UiSystem>()) {
        UiDrawList& list = ui->BuildDrawList(frame.screenSize);
        // The draw and triangle counts are those of the previous drawing, since this one has not
        // run yet.
        if (showStats) ui->AddOverlayText(list, StatsText(stats_), frame.screenSize);
        frame.ui = &list;
        frame.icons = ui->iconImage();
        frame.font = ui->fontImage();
    }
}

void RenderSystem::OnRender() {
    if (!gl_ || offscreen_) return;
    const float ms = engine_.time().unscaledDeltaTime * 1000.0f;
    // A running average that takes a tenth of each new frame: 16 ms followed by a 26 ms frame
    // gives 14.4 + 2.6 = 17 ms. The first frame is taken whole, so the figure does not climb up
    // from 0.
    stats_.frameMilliseconds =
        stats_.frameMilliseconds > 0 ? stats_.frameMilliseconds * 0.9f + ms * 0.1f : ms;
    const Vec2 screen = engine_.input().screenSize;
    // Until SetDrawableSize gives a positive size, the input system's screen size is used.
    const int w = drawableWidth_ > 0 ? drawableWidth_ : static_cast<int>(screen.x);
    const int h = drawableHeight_ > 0 ? drawableHeight_ : static_cast<int>(screen.y);
    detail::FrameInput frame;
    Gather(frame);
    gl_->Render(frame, 0, w, h, stats_);
}

bool RenderSystem::RenderToPixels(int width, int height, std::vector<uint8_t>& rgba,
                                  std::string* error) {
    if (!gl_) {
        offscreen_ = detail::OffscreenContext::Create(error);
        if (!offscreen_) return false;
        offscreen_->MakeCurrent();
        gl_ = detail::GlRenderer::Create(&detail::OffscreenContext::GetProc, offscreen_->gles(),
                                         error);
        if (!gl_) {
            // Dropping the context as well leaves nothing half made, so a later call starts
            // afresh.
            offscreen_.reset();
            return false;
        }
        if (!ceilingChosen_) qualityCeiling_ = qualityPresets().top();
    } else if (offscreen_) {
        // Another context may have become current since the last picture, and GL calls go to
        // whichever is current.
        offscreen_->MakeCurrent();
    }
    detail::FrameInput frame;
    Gather(frame);
    return gl_->RenderToPixels(frame, width, height, rgba, stats_, error);
}

VM_REGISTER_SYSTEM(RenderSystem)

}  // namespace vm
