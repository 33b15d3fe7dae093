#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/graphics/Texture.h"

namespace gw {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A perspective view along its object's forward axis. Screen points are
// pixels from the lower-left corner of the screen (or of the target texture).
class Camera : public Component {
    GW_COMPONENT(Camera, Component)
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.f;
    uint32_t cullingMask = 0xffffffffu;  // layers drawn
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.05f, 0.06f, 0.08f, 1};
    float depth = 0;               // cameras draw in rising order
    TexturePtr targetTexture;      // a render target, or null for the screen
    glm::vec4 rect{0, 0, 1, 1};    // viewport: x, y, width, height as fractions of the target
    bool enabled = true;

    // The camera tagged "MainCamera" that is enabled on an active object.
    static Camera* main();

    glm::vec2 pixelSize() const;  // of the whole target
    glm::vec4 pixelRect() const;  // the viewport in pixels: x, y, width, height
    float aspect() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
    Ray ViewportPointToRay(const glm::vec2& viewportPoint) const;  // 0..1 both ways, across the viewport
    // x, y in pixels; z the distance in front of the camera (negative: behind).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
};

}  // namespace gw
