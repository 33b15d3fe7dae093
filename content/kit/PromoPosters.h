#pragma once

#include <string>

#include "engine/graphics/Texture.h"

namespace gw::content {

// Pictures of made-up games of the publisher, painted in code: what the
// downloads of the promotion documents would bring, for runs and pictures
// that have no promotion server to fetch from.
struct PromoPosters {
    static constexpr int kTitles = 4;
    static const char* title(int n);  // n wraps over kTitles
    static TexturePtr poster(int n, int width, int height);
};

}  // namespace gw::content
