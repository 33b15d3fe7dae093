/*
 * Finds the tagged camera and converts points between world, viewport and screen space. Matrices
 * are rebuilt on each call from the transform and the public fields, so a changed field counts at
 * once. Screen conversions wrap the viewport ones, with pixelRect() giving the offset and size.
 */
#include "engine/render/Camera.h"

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"

namespace gw {

Camera* Camera::main() {
    Camera* found = nullptr;
    if (!Engine::exists()) return nullptr;
    // The test of found makes the first match in visiting order win, as later objects return
    // early.
    Engine::current().forEachObject([&](GameObject& go) {
        if (found || go.tag != "MainCamera" || go.destroyPending()) return;
        if (auto* c = go.GetComponent<Camera>(); c && c->enabled) found = c;
    }, false);
    return found;
}

glm::vec2 Camera::pixelSize() const {
    if (targetTexture) return {float(targetTexture->width), float(targetTexture->height)};
    return {float(Screen::width()), float(Screen::height())};
}

glm::vec4 Camera::pixelRect() const {
    const glm::vec2 s = pixelSize();
    const glm::vec2 lo = glm::clamp(glm::vec2(rect.x, rect.y), 0.f, 1.f);
    // Clamping the upper corner to at least lo keeps the size from going negative. On an 800x600
    // target, rect (0.75, 0, 0.5, 1) gives x 600 and width 200.
    const glm::vec2 hi = glm::clamp(glm::vec2(rect.x + rect.z, rect.y + rect.w), lo, glm::vec2(1.f));
    return {lo.x * s.x, lo.y * s.y, (hi.x - lo.x) * s.x, (hi.y - lo.y) * s.y};
}

float Camera::aspect() const {
    const glm::vec4 r = pixelRect();
    // A viewport of no height gives 1 instead of a division by zero.
    return r.w > 0 ? r.z / r.w : 1.f;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 p = t.position();
    // Left-handed look-at: +Z forward, as the rest of the engine.
    return glm::lookAtLH(p, p + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

// Unprojects the same viewport point at NDC depths -1 and 1, the near and far planes of this
// projection; the line between them is the direction.
Ray Camera::ViewportPointToRay(const glm::vec2& vp) const {
    const glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    const glm::vec2 ndc = vp * 2.f - 1.f;
    glm::vec4 nearP = inv * glm::vec4(ndc, -1, 1);
    glm::vec4 farP = inv * glm::vec4(ndc, 1, 1);
    nearP /= nearP.w;
    farP /= farP.w;
    // Rays start at the camera so that hits closer than the near plane count.
    const glm::vec3 origin = transform().position();
    return Ray(origin, glm::vec3(farP) - glm::vec3(nearP));
}

Ray Camera::ScreenPointToRay(const glm::vec2& sp) const {
    const glm::vec4 r = pixelRect();
    // The lower bound keeps the division finite when the viewport is empty.
    return ViewportPointToRay((sp - glm::vec2(r.x, r.y)) / glm::max(glm::vec2(r.z, r.w), glm::vec2(1e-6f)));
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1);
    // w is 0 for a point in the camera's own plane, which would otherwise divide by zero.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    const glm::vec3 ndc = glm::vec3(clip) / w;
    // Measured along the forward axis instead of taken from NDC depth, so it stays linear and
    // turns negative behind the camera.
    const float dist = glm::dot(world - transform().position(), transform().forward());
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, dist};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

}  // namespace gw
