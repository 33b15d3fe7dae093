#pragma once

#include <array>

#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"

namespace gw::content {

// The interface art, painted at start-up: one consistent style of bright
// fills with a dark outline. Made once, then shared.
class Icons {
public:
    enum class Kind {
        Coin, Video, Lock, Star, SoundOn, SoundOff, Pause, Grenade, Bomb, Crosshair,
        SniperScope,  // full-screen overlay: black with a clear sight picture
        RedDot,
    };
    static constexpr std::array<Kind, 12> kAll = {Kind::Coin,    Kind::Video,   Kind::Lock, Kind::Star,      Kind::SoundOn,     Kind::SoundOff,
                                                  Kind::Pause,   Kind::Grenade, Kind::Bomb, Kind::Crosshair, Kind::SniperScope, Kind::RedDot};

    static SpritePtr icon(Kind kind);
    // Scope overlays to pick from per gun (512 x 512); SniperScope is style 0.
    static constexpr int kScopeStyles = 3;
    static SpritePtr sniperScope(int style);
    static const char* name(Kind kind);

    // Nine-sliced pieces: the borders keep their corners at any size.
    static SpritePtr button(const Color& fill = {0.85f, 0.55f, 0.15f, 1});
    static SpritePtr panel();
    static SpritePtr barBackground();
    static SpritePtr barFill();  // white; tint it with the image colour

    // A page title with its words painted in (520 x 96): a dark plate with
    // blood dripping from its top edge, the caption in `ink`.
    static SpritePtr titleBanner(const std::string& caption, const Color& ink);
};

}  // namespace gw::content
