#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/graphics/Texture.h"

namespace gw::content {

// A small vector painter for interface art. Shapes are signed distance
// functions in pixels (negative inside); each pixel takes the shape's
// coverage of it, which gives clean anti-aliased edges at any size.
// Coordinates run from the lower-left corner, y up, as texture rows do.
class IconCanvas {
public:
    using Shape = std::function<float(glm::vec2)>;

    IconCanvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }

    // Paints `colour` over what is there, where the shape covers.
    void fill(const Shape& shape, const Color& colour);
    // The shape grown by `width` pixels, then the shape itself: a bordered fill.
    void outlined(const Shape& shape, const Color& colour, const Color& outline, float width);
    // Makes the covered pixels transparent again (holes, keyholes).
    void erase(const Shape& shape);
    // Words in the game's font, centred on a point; nothing when no font loads.
    void text(std::string_view utf8, glm::vec2 centre, float fontSize, const Color& colour);

    TexturePtr toTexture(const std::string& name) const;
    // The canvas into `t`'s pixels (sized to the canvas).
    void toPixels(Texture& t) const;

    // Shapes.
    static Shape circle(glm::vec2 centre, float radius);
    static Shape ring(glm::vec2 centre, float radius, float thickness);
    static Shape roundedRect(glm::vec2 centre, glm::vec2 halfSize, float radius);
    static Shape segment(glm::vec2 a, glm::vec2 b, float radius);  // a capsule between two points
    static Shape polygon(std::vector<glm::vec2> points);            // any simple polygon
    static Shape star(glm::vec2 centre, float outer, float inner, int points, float rotationDeg = 90);
    static Shape unite(Shape a, Shape b);
    static Shape subtract(Shape a, Shape b);
    static Shape grow(Shape a, float by);

private:
    template <class PerPixel>
    void forCovered(const Shape& shape, PerPixel&& perPixel);
    int w_, h_;
    std::vector<float> px_;  // straight RGBA, 0..1
};

}  // namespace gw::content
