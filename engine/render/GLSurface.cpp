#include "engine/render/GLSurface.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <string_view>

#include "engine/core/Log.h"

namespace gw {
namespace {

SDL_GLContext createContext(SDL_Window* w, bool es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    return SDL_GL_CreateContext(w);
}

}  // namespace

std::shared_ptr<GLSurface> GLSurface::open(const WindowConfig& config) {
    // Fingers arrive as touches of their own; SDL's mouse copies of them
    // would press touch 0 a second time.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(fmt::format("Cannot open the game window: {}", SDL_GetError()));
        return nullptr;
    }
    auto s = std::shared_ptr<GLSurface>(new GLSurface());
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    int w = config.width, h = config.height;
    if (config.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made at the desktop's size: without a window manager (a bare X
        // server) nobody would resize it to fill the screen.
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) w = mode.w, h = mode.h;
    }
    s->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!s->window_) {
        Log::error(fmt::format("Cannot open the game window: {}", SDL_GetError()));
        return nullptr;  // the destructor gives the video subsystem back
    }
    s->fullscreen_ = config.fullscreen;
    s->windowedSize_ = {config.width, config.height};
    // Desktop GL 3.3 core first; a GLES 3.0 driver (phones, some ARM boards) runs the same shaders.
    s->es_ = config.gles;
    s->context_ = createContext(s->window_, s->es_);
    if (!s->context_) {
        s->es_ = !s->es_;
        s->context_ = createContext(s->window_, s->es_);
    }
    if (!s->context_) {
        Log::error(fmt::format("Cannot create an OpenGL 3.3 or GLES 3.0 context: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_GL_MakeCurrent(s->window_, s->context_);
    s->vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    const char* driver = SDL_GetCurrentVideoDriver();
    Log::info(fmt::format("Graphics: {} on {} ({} video, vsync {})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                          reinterpret_cast<const char*>(glGetString(GL_RENDERER)), driver ? driver : "no",
                          s->vsync_ ? "on" : "off"));
    // With no display SDL falls back to drawing off screen: it works, but nobody sees it.
    if (!config.hidden && driver && std::string_view(driver) == "offscreen")
        Log::warning("No display found: the game window is drawn off screen");
    return s;
}

GLSurface::~GLSurface() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GLSurface::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 GLSurface::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

float GLSurface::dpi() const {
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
    return 96.f;
}

void GLSurface::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void GLSurface::swap() { SDL_GL_SwapWindow(window_); }

void GLSurface::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(fmt::format("Cannot switch full screen: {}", SDL_GetError()));
        return;
    }
    fullscreen_ = on;
    if (!on) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);  // the size asked for, not the screen's
}

}  // namespace gw
