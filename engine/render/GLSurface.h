#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace gw {

struct WindowConfig {
    std::string title = "Gravewake";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // tests render off screen under Xvfb
    bool gles = false;    // ask for GLES 3.0 first, as a phone would get
};

// The SDL window and its OpenGL context, shared by the window's event pump
// and the renderer so that the context outlives every GL object the
// renderer frees.
class GLSurface {
public:
    // Null, with the reason logged, when no window or context can be had.
    static std::shared_ptr<GLSurface> open(const WindowConfig& config);
    ~GLSurface();
    GLSurface(const GLSurface&) = delete;
    GLSurface& operator=(const GLSurface&) = delete;

    SDL_Window* window() const { return window_; }
    glm::ivec2 windowSize() const;
    glm::ivec2 drawableSize() const;
    float dpi() const;
    bool isES() const { return es_; }
    bool vsync() const { return vsync_; }

    void makeCurrent();
    void swap();
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }

private:
    GLSurface() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool es_ = false;
    bool vsync_ = false;
    bool fullscreen_ = false;
    glm::ivec2 windowedSize_{1280, 720};
};

}  // namespace gw
