/*
 * Brings up SDL video, a hidden 16x16 window and a GL context on it, trying desktop GL 3.3 core
 * first and GL ES 3.0 second. The window and context stay in local variables until one attempt
 * succeeds, then move into the object, whose destructor deletes the context before the window it
 * was made on.
 */
#include "platform/render/detail/offscreen_context.h"

#include <SDL.h>

#include "platform/core/text.h"

namespace vm::detail {
namespace {

// Returns false with window set back to null, so the next attempt starts with nothing left over
// from this one.
bool TryContext(SDL_Window*& window, SDL_GLContext& context, bool gles) {
    // SDL keeps GL attributes globally and reads them when the window is created, so they are
    // cleared and set before that call, on each attempt.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    window = SDL_CreateWindow("vassenmoor-offscreen", 0, 0, 16, 16,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (context) return true;
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string* error) {
    // Screenshots never need a display: pick the off-screen driver for this
    // subsystem start, whatever the environment names.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = Concat("cannot start off-screen video: ", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    if (TryContext(window, context, false)) {
        c->gles_ = false;
    } else if (TryContext(window, context, true)) {
        c->gles_ = true;
    } else {
        // The text is what SDL reports after the GL ES attempt, the last one tried.
        if (error) *error = Concat("cannot create an off-screen GL context: ", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    c->window_ = window;
    c->context_ = context;
    return c;
}

OffscreenContext::~OffscreenContext() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenContext::MakeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void* OffscreenContext::GetProc(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

}  // namespace vm::detail
