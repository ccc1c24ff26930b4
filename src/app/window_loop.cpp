#include "app/window_loop.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdio>
#include <unordered_map>

#include "app/keyboard_bindings.h"
#include "app/run_goal.h"
#ifdef __EMSCRIPTEN__
#include <exception>
#include <memory>

#include "app/walkthrough.h"
#endif
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"

namespace vm::app {
namespace {

constexpr const char* kWidthKey = "window.width";
constexpr const char* kHeightKey = "window.height";
// A scene of a few objects: it opens in a blink, long before the level is built.
constexpr const char* kLoadingScene = "Loading";

/// One game window with its GL context, feeding SDL's events into the engine.
class GameWindow {
  public:
    GameWindow(Engine& engine, const AppOptions& options) : engine_(engine), options_(options) {}
    ~GameWindow() { Close(); }

    bool Open(std::string* error);
    /// Handles pending events; false once the player closed the window.
    bool Pump();
    void Present() { SDL_GL_SwapWindow(window_); }
    /// Draws the loading scene into the window once, without running a game frame.
    void ShowLoadingCue();

  private:
    void Close();
    void UpdateSizes();
    void ToggleFullscreen();
    Vec2 MouseToScreen(int x, int y) const;
    int FingerId(SDL_FingerID id);
    void OnKey(const SDL_KeyboardEvent& e, bool down);
    void OnWindowEvent(const SDL_WindowEvent& e);

    Engine& engine_;
    const AppOptions& options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    RenderSystem* renderer_ = nullptr;
    Vec2 windowSize_{0}, drawableSize_{0};
    std::unordered_map<SDL_FingerID, int> fingers_;
    std::unordered_map<SDL_JoystickID, SDL_GameController*> pads_;
};

bool GameWindow::Open(std::string* error) {
    // Touches arrive as touches only; the UI tracks each finger itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        *error = SDL_GetError();
        return false;
    }
    int width = options_.width, height = options_.height;
    const bool defaultSize = width == AppOptions{}.width && height == AppOptions{}.height;
    if (defaultSize && engine_.prefs().GetInt(kWidthKey) > 0) {
        width = engine_.prefs().GetInt(kWidthKey);
        height = engine_.prefs().GetInt(kHeightKey);
    }
    bool gles = false;
#ifdef __EMSCRIPTEN__
    const int firstAttempt = 1;  // a browser offers WebGL 2, which is GL ES 3.0
#else
    const int firstAttempt = 0;
#endif
    for (int attempt = firstAttempt; attempt < 2 && !context_; ++attempt) {
        // Desktop GL first, then GL ES. The window holds only the finished picture, one
        // sample a pixel and no depth: the renderer draws the world in a target of its
        // own, with the depth and samples the quality preset asks for.
        gles = attempt == 1;
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("Vassenmoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags);
        if (!window_) continue;
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    }
    if (!context_) {
        *error = std::string("cannot open a GL window: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);  // adaptive vsync when offered
    renderer_ = engine_.GetSystem<RenderSystem>();
    if (!renderer_) {
        *error = "this build has no renderer";
        return false;
    }
    if (!renderer_->AttachContext(&SDL_GL_GetProcAddress, gles, error)) return false;
    renderer_->debugPhysics = options_.debugPhysics;
    Log::Info(std::string("renderer: ") + renderer_->rendererName());
    UpdateSizes();
    return true;
}

void GameWindow::ShowLoadingCue() {
    std::string error;
    if (!engine_.scenes().LoadSceneNow(kLoadingScene, &error)) {
        Log::Warning(std::string("no loading screen: ") + error);
        return;
    }
    // Drawn straight away: a frame of the game would start the loading scene's clock
    // and show up in a recording of the level.
    renderer_->OnRender();
    Present();
}

void GameWindow::Close() {
    if (renderer_ && context_) {
        SDL_GL_MakeCurrent(window_, context_);
        renderer_->DetachContext();
    }
    renderer_ = nullptr;
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void GameWindow::UpdateSizes() {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    windowSize_ = {static_cast<float>(w), static_cast<float>(h)};
    drawableSize_ = {static_cast<float>(dw), static_cast<float>(dh)};
    // The game works in drawable pixels, so UI and touches stay sharp on high-DPI screens.
    engine_.input().screenSize = drawableSize_;
    renderer_->SetDrawableSize(dw, dh);
}

void GameWindow::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateSizes();
}

Vec2 GameWindow::MouseToScreen(int x, int y) const {
    const float sx = windowSize_.x > 0 ? drawableSize_.x / windowSize_.x : 1;
    const float sy = windowSize_.y > 0 ? drawableSize_.y / windowSize_.y : 1;
    return {x * sx, drawableSize_.y - y * sy};
}

int GameWindow::FingerId(SDL_FingerID id) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    int next = 0;
    for (bool taken = true; taken; ++next) {
        taken = false;
        for (const auto& [k, v] : fingers_) taken = taken || v == next;
        if (!taken) break;
    }
    fingers_[id] = next;
    return next;
}

void GameWindow::OnKey(const SDL_KeyboardEvent& e, bool down) {
    if (e.repeat) return;
    if (down && e.keysym.sym == SDLK_F11) ToggleFullscreen();
    if (down && e.keysym.sym == SDLK_F3) renderer_->showStats = !renderer_->showStats;
    if (auto key = KeyFromSdl(e.keysym.sym)) {
        InputEvent ev;
        ev.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        ev.key = *key;
        engine_.input().Queue(ev);
    }
}

void GameWindow::OnWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateSizes();
            if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
                engine_.prefs().SetInt(kWidthKey, static_cast<int>(windowSize_.x));
                engine_.prefs().SetInt(kHeightKey, static_cast<int>(windowSize_.y));
            }
            break;
        // A page in a background tab is hidden without losing focus: it pauses
        // as a phone app does when put aside.
        case SDL_WINDOWEVENT_FOCUS_LOST:
#ifdef __EMSCRIPTEN__
        case SDL_WINDOWEVENT_HIDDEN:
#endif
            renderer_->focusChanged.Invoke(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
#ifdef __EMSCRIPTEN__
        case SDL_WINDOWEVENT_SHOWN:
#endif
            renderer_->focusChanged.Invoke(true);
            break;
        default:
            break;
    }
}

bool GameWindow::Pump() {
    InputState& input = engine_.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                OnWindowEvent(e.window);
                break;
            case SDL_KEYDOWN:
                OnKey(e.key, true);
                break;
            case SDL_KEYUP:
                OnKey(e.key, false);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                ev.type = InputEvent::Type::MouseMove;
                ev.position = MouseToScreen(e.motion.x, e.motion.y);
                input.Queue(ev);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown
                                                        : InputEvent::Type::MouseUp;
                ev.id = e.button.button == SDL_BUTTON_LEFT    ? 0
                        : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                              : 2;
                ev.position = MouseToScreen(e.button.x, e.button.y);
                input.Queue(ev);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                ev.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                          : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                                   : InputEvent::Type::TouchMove;
                ev.id = FingerId(e.tfinger.fingerId);
                ev.position = {e.tfinger.x * drawableSize_.x, (1 - e.tfinger.y) * drawableSize_.y};
                input.Queue(ev);
                if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                    SDL_GameControllerClose(it->second);
                    pads_.erase(it);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (auto key = KeyFromPadButton(e.cbutton.button)) {
                    ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::KeyDown
                                                                 : InputEvent::Type::KeyUp;
                    ev.key = *key;
                    input.Queue(ev);
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                    e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    ev.type = InputEvent::Type::Axis;
                    ev.id = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
                    const float v = e.caxis.value / 32767.0f;
                    // SDL's stick y grows downward; the game's grows forward.
                    ev.position.x = ev.id == 1 ? -v : v;
                    input.Queue(ev);
                }
                break;
            default:
                break;
        }
    }
    return true;
}

#ifdef __EMSCRIPTEN__
/// The browser draws on its own animation frame: a page that loops blocks it, so
/// each frame is a call from the browser, with the loop's state kept here.
struct BrowserFrames {
    Engine& engine;
    GameWindow& window;
    RunGoal& goal;
    WindowHooks hooks;
    Uint64 last;
    double frequency;
    // A walkthrough given on the page's address plays in view, on fixed frames.
    std::optional<Walkthrough> walkthrough;
    std::string walkthroughName;
    std::unique_ptr<WalkthroughRun> run;
};

/// Ends a walkthrough played in the page with the same line as on the desktop;
/// the win or lose panel stays in view.
void FinishBrowserWalkthrough(BrowserFrames& f) {
    const std::string& name = f.walkthroughName;
    const WalkthroughResult r = f.run->Finish();
    std::printf("walkthrough %s: %s\n", name.c_str(), DescribeResult(r).c_str());
    const std::string unmet = r.outcome == "win" ? UnmetExpectations(*f.walkthrough, r) : "";
    if (!unmet.empty())
        std::printf("walkthrough %s: short of its expectations: %s\n", name.c_str(), unmet.c_str());
    f.run.reset();
}

bool StartBrowserWalkthrough(BrowserFrames& f, const AppOptions& options, std::string* error) {
    f.walkthrough = ReadWalkthrough(options.walkthroughFile, *error);
    if (!f.walkthrough) return false;
    f.walkthroughName = options.walkthroughFile.filename().string();
    const double limit = options.maxSeconds > 0 ? options.maxSeconds : 600;
    f.run = std::make_unique<WalkthroughRun>(f.engine, *f.walkthrough, limit);
    if (!f.run->BeforeFrame()) FinishBrowserWalkthrough(f);
    return true;
}

void RunBrowserFrame(BrowserFrames& f);

/// A fault that would end the desktop program with its message ends the page's
/// frames with it too, instead of a bare number in the browser's console.
void RunBrowserFrameGuarded(void* arg) {
    try {
        RunBrowserFrame(*static_cast<BrowserFrames*>(arg));
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        std::fprintf(stderr, "vassenmoor: stopped on a fault: %s\n", e.what());
    }
}

void RunBrowserFrame(BrowserFrames& f) {
    const bool open = f.window.Pump();
    const Uint64 now = SDL_GetPerformanceCounter();
    const auto dt = static_cast<float>(static_cast<double>(now - f.last) / f.frequency);
    f.last = now;
    if (f.run) {
        f.engine.Step();
    } else {
        f.engine.RunFrame(dt);
    }
    f.window.Present();
    if (f.run && !f.run->BeforeFrame()) FinishBrowserWalkthrough(f);
    const bool stop = !open || (f.goal.StopsOnOutcome() && !f.goal.KeepGoing(f.engine)) ||
                      (f.hooks.afterFrame && !f.hooks.afterFrame());
    if (stop) {
        emscripten_cancel_main_loop();
        std::printf("vassenmoor: finished with exit code %d\n", f.goal.ExitCode());
    }
}
#endif

}  // namespace

int RunWindow(Engine& engine, const AppOptions& callerOptions, const WindowHooks& hooks) {
#ifdef __EMSCRIPTEN__
    // The browser's frames run after this call has unwound, and Emscripten hands its
    // stack back: what they use lives on the heap, as long as the page.
    const AppOptions& options = *new AppOptions(callerOptions);
    GameWindow& window = *new GameWindow(engine, options);
#else
    const AppOptions& options = callerOptions;
    GameWindow window(engine, options);
#endif
    std::string error;
    if (!window.Open(&error)) {
        std::fprintf(stderr, "vassenmoor: %s\n", error.c_str());
        return 2;
    }
    // The window shows a sign of life before the level has been built, and before the
    // sound device, whose search through the system's audio drivers can take a tenth
    // of a second.
    window.ShowLoadingCue();
    if (AudioSystem* audio = engine.GetSystem<AudioSystem>(); audio && !audio->OpenDevice(&error))
        Log::Warning(Concat("no sound: ", error));
    if (!engine.scenes().LoadSceneNow(options.scene, &error)) {
        std::fprintf(stderr, "vassenmoor: cannot open scene \"%s\": %s\n", options.scene.c_str(),
                     error.c_str());
        return 2;
    }
    if (hooks.sceneReady && !hooks.sceneReady()) return 2;
#ifdef __EMSCRIPTEN__
    RunGoal& goal = *new RunGoal(options);
#else
    RunGoal goal(options);
#endif
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
#ifdef __EMSCRIPTEN__
    // Never returns: the browser calls each frame from here on.
    auto* frames =
        new BrowserFrames{engine, window, goal, hooks, last, frequency, std::nullopt, "", nullptr};
    if (!options.walkthroughFile.empty() && !StartBrowserWalkthrough(*frames, options, &error)) {
        std::fprintf(stderr, "vassenmoor: %s\n", error.c_str());
        return 2;
    }
    emscripten_set_main_loop_arg(&RunBrowserFrameGuarded, frames, 0, 1);
#endif
    while (window.Pump()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const auto dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        engine.RunFrame(dt);
        window.Present();
        if (goal.StopsOnOutcome() && !goal.KeepGoing(engine)) break;
        if (hooks.afterFrame && !hooks.afterFrame()) break;
    }
    return goal.ExitCode();
}

}  // namespace vm::app
