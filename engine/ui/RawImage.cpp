/*
 * Draws one quad over the rectangle; uvRect stores a size, so its far corner is position plus
 * size.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/UIMeshBuilder.h"

namespace gw {

void RawImage::populateMesh(UIMeshBuilder& mb, const UIFrame& f, glm::vec4 c) const {
    const glm::vec4 r = f.rect;
    mb.quad(f.toScreen({r.x, r.y}), f.toScreen({r.x + r.z, r.y + r.w}), {uvRect.x, uvRect.y},
            {uvRect.x + uvRect.z, uvRect.y + uvRect.w}, c);
}

}  // namespace gw
