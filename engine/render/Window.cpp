#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include "engine/device/Activity.h"
#include "engine/device/Screen.h"

namespace gw {

Window::Window(Engine& engine, const WindowConfig& config) : surface_(GLSurface::open(config)), events_(&engine) {
    Screen::fullScreen(config.fullscreen);
    if (!surface_) return;
    updateSize();
    // Leaving by the exit prompt puts the game out of sight before it closes, as a phone does.
    Activity::onMoveTaskToBack([surface = surface_] { SDL_MinimizeWindow(surface->window()); });
}

Window::~Window() {
    if (surface_) Activity::onMoveTaskToBack({});
}

void Window::updateSize() {
    const glm::ivec2 d = surface_->drawableSize();
    events_.setSizes(surface_->windowSize(), d);
    Screen::setSize(d.x, d.y, surface_->dpi());
}

void Window::pollEvents() {
    if (!surface_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11)
            Screen::fullScreen(!Screen::fullScreen());
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            updateSize();
        events_.handle(e);
    }
    // The desktop's screensaver stands for a phone's sleep timeout.
    const bool keepAwake = Screen::sleepTimeout() == Screen::NeverSleep;
    if (keepAwake == bool(SDL_IsScreenSaverEnabled())) keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    if (Screen::fullScreen() != surface_->fullscreen()) {
        surface_->setFullscreen(Screen::fullScreen());
        Screen::fullScreen(surface_->fullscreen());  // stays as it was when the switch failed
        updateSize();
    }
}

}  // namespace gw
