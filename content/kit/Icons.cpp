/*
 * Draws the interface pictures in code and hands them out as cached sprites. Each public function
 * picks a name, a canvas size and a border, then passes cachedSprite a painter that runs later on
 * a fresh IconCanvas. The name is the cache key, so whatever changes the picture has to show in
 * it. Coordinates are pixels of that canvas with y up, and within a painter later calls cover
 * earlier ones.
 */
#include "content/kit/Icons.h"

#include <functional>
#include <map>
#include <string>

#include <fmt/format.h>

#include "content/ContentCache.h"
#include "content/kit/IconCanvas.h"
#include "engine/core/Log.h"

namespace gw::content {

namespace {

using V = glm::vec2;
using Shape = IconCanvas::Shape;

constexpr Color kInk{0.07f, 0.06f, 0.08f, 0.95f};
constexpr Color kGold{1.0f, 0.78f, 0.22f}, kGoldDark{0.80f, 0.55f, 0.10f}, kWhite{0.96f, 0.96f, 0.94f}, kRed{0.90f, 0.18f, 0.15f};
constexpr Color kGrey{0.62f, 0.64f, 0.66f};
// Outlines grow outwards, so art needs this much room at the canvas edge: the coin's radius of 50
// ends at 55 of the 64 available.
constexpr float kOutline = 5;

// Painted when first shown or read, not when made: a level makes every
// scope and the kit every page's pictures, most of them never seen. Once the
// GL holds a picture its pixels go, and are painted again if asked for.
// The painter is kept, so it must hold what it paints by value.
SpritePtr cachedSprite(const std::string& name, glm::vec4 border, int w, int h, std::function<void(IconCanvas&)> paint) {
    // The name has to be unique among these sprites, since a hit returns the stored one without
    // looking at border, size or painter.
    return ContentCache::get<Sprite, Icons>(name, [&] {
        // The painter may run more than once, so it has to draw the same picture each time and not
        // use up what it captured.
        auto texture = Texture::painted(name, w, h, [w, h, paint = std::move(paint)](Texture& t) {
            IconCanvas canvas(w, h);
            paint(canvas);
            canvas.toPixels(t);
        });
        SpritePtr s = Sprite::create(name, std::move(texture));
        s->border = border;
        return s;
    });
}

// Stands in for a half plane when cutting shapes. The other sides lie at -1 and 1000, outside the
// largest canvas here (520 wide), so their soft edges never show.
Shape below(float y) { return IconCanvas::polygon({{-1, -1}, {1000, -1}, {1000, y}, {-1, y}}); }
Shape leftOf(float x) { return IconCanvas::polygon({{-1, -1}, {x, -1}, {x, 1000}, {-1, 1000}}); }

// A box from x = 18 to 40 with a cone that opens to x = 64, symmetrical about y = 64.
Shape speaker() { return IconCanvas::polygon({{18, 48}, {40, 48}, {64, 24}, {64, 104}, {40, 80}, {18, 80}}); }

// The sight picture through a rifle scope, black outside the tube. Styles:
// 0 mil-dots with thick posts, 1 a fine duplex, 2 a ring with a chevron.
void paintScope(int style, IconCanvas& c) {
    const V ctr(256, 256);
    // A constant distance of -1 covers every pixel, so the canvas turns black before the tube is
    // cut out of it.
    c.fill([](V) { return -1.f; }, {0, 0, 0, 1});
    c.erase(IconCanvas::circle(ctr, 236));
    // A soft dark rim inside the tube.
    for (int i = 0; i < 6; ++i) c.fill(IconCanvas::ring(ctr, 236 - 4.f * float(i), 4), {0, 0, 0, 0.5f - 0.08f * float(i)});
    const Color ink{0, 0, 0, 0.9f};
    const V dirs[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    // This is a radius, so the lines come out 1.6 or 2.4 pixels wide.
    const float fine = style == 1 ? 0.8f : 1.2f;
    if (style != 2) {
        c.fill(IconCanvas::segment({20, 256}, {492, 256}, fine), ink);
        c.fill(IconCanvas::segment({256, 20}, {256, 492}, fine), ink);
    }
    for (V d : dirs) {
        if (style == 0) {
            // Posts run to 240, past the tube's 236, so that no gap opens at the rim. The four
            // dots sit at 22, 44, 66 and 88, and the post starts where a fifth would be.
            c.fill(IconCanvas::segment(ctr + d * 110.f, ctr + d * 240.f, 4), ink);
            for (int k = 1; k <= 4; ++k) c.fill(IconCanvas::circle(ctr + d * (22.f * float(k)), 2.5f), ink);
        } else if (style == 1) {
            c.fill(IconCanvas::segment(ctr + d * 60.f, ctr + d * 240.f, 3), ink);
        } else {
            c.fill(IconCanvas::segment(ctr + d * 90.f, ctr + d * 240.f, 2), ink);
        }
    }
    if (style == 2) {
        c.fill(IconCanvas::ring(ctr, 70, 2), ink);
        // The chevron's tip is the exact centre and its arms point down, so the tip marks the aim.
        // Uniting the arms paints the joint once.
        c.fill(IconCanvas::unite(IconCanvas::segment(ctr, ctr + V(-18, -26), 1.6f), IconCanvas::segment(ctr, ctr + V(18, -26), 1.6f)),
               {0.9f, 0.1f, 0.1f, 1});
    } else {
        c.fill(IconCanvas::circle(ctr, 2), {0.9f, 0.1f, 0.1f, 1});
    }
}

// Art for a 128 by 128 canvas, apart from the scope, which has its own 512 layout.
void paint(Icons::Kind kind, IconCanvas& c) {
    using K = Icons::Kind;
    const V mid(64, 64);
    switch (kind) {
        case K::Coin:
            c.outlined(IconCanvas::circle(mid, 50), kGold, kInk, kOutline);
            c.fill(IconCanvas::ring(mid, 38, 5), kGoldDark);
            c.fill(IconCanvas::star(mid, 24, 10, 5), {1.0f, 0.92f, 0.55f});
            return;
        case K::Video:
            c.outlined(IconCanvas::roundedRect({54, 64}, {38, 30}, 10), kWhite, kInk, kOutline);
            // The lens is a triangle whose tip faces the body. Its outline reaches back to about x
            // = 89 and overlaps the body, which ends at 92.
            c.outlined(IconCanvas::polygon({{94, 64}, {118, 86}, {118, 42}}), kWhite, kInk, kOutline);
            c.fill(IconCanvas::polygon({{42, 46}, {42, 82}, {72, 64}}), kRed);
            return;
        case K::Lock:
            // The shackle is cut at y = 70, and its outline goes down to 65. The body drawn next
            // reaches up to 74, so it hides the cut ends.
            c.outlined(IconCanvas::subtract(IconCanvas::ring({64, 74}, 24, 10), below(70)), kGrey, kInk, kOutline);
            c.outlined(IconCanvas::roundedRect({64, 44}, {38, 30}, 8), kGold, kInk, kOutline);
            c.fill(IconCanvas::unite(IconCanvas::circle({64, 52}, 7), IconCanvas::polygon({{60, 50}, {68, 50}, {71, 30}, {57, 30}})), kInk);
            return;
        case K::Star: c.outlined(IconCanvas::star(mid, 54, 23, 5), kGold, kInk, kOutline); return;
        case K::SoundOn:
            c.outlined(speaker(), kWhite, kInk, kOutline);
            // Cutting at x = 74 keeps only the right-hand arcs. With their outline they start at
            // 71, just clear of the speaker's outline at 69.
            for (float r : {24.f, 42.f}) c.outlined(IconCanvas::subtract(IconCanvas::ring(mid, r, 7), leftOf(74)), kWhite, kInk, 3);
            return;
        case K::SoundOff:
            c.outlined(speaker(), kWhite, kInk, kOutline);
            // Both strokes are united before outlining; done one after the other, the second one's
            // outline would cut across the first.
            c.outlined(IconCanvas::unite(IconCanvas::segment({80, 46}, {112, 82}, 5), IconCanvas::segment({80, 82}, {112, 46}, 5)), kRed, kInk,
                       3);
            return;
        case K::Pause:
            for (float x : {44.f, 84.f}) c.outlined(IconCanvas::roundedRect({x, 64}, {12, 40}, 4), kWhite, kInk, kOutline);
            return;
        case K::Grenade:
            // A radius of 30 on a half width of 32 leaves the body almost a capsule. The grooves
            // stop short of its sides, and the cap overlaps its top.
            c.outlined(IconCanvas::roundedRect({60, 52}, {32, 40}, 30), {0.36f, 0.44f, 0.22f}, kInk, kOutline);
            for (float y : {40.f, 56.f, 72.f}) c.fill(IconCanvas::segment({36, y}, {84, y}, 2), {0.22f, 0.28f, 0.14f});
            c.outlined(IconCanvas::roundedRect({60, 98}, {14, 8}, 3), kGrey, kInk, 4);
            c.outlined(IconCanvas::ring({90, 104}, 10, 4), kGrey, kInk, 3);
            return;
        case K::Bomb:
            c.outlined(IconCanvas::circle({56, 54}, 40), {0.18f, 0.18f, 0.22f}, kInk, kOutline);
            c.fill(IconCanvas::circle({42, 70}, 9), {1, 1, 1, 0.35f});
            c.outlined(IconCanvas::segment({80, 84}, {90, 94}, 8), kGrey, kInk, 4);
            c.fill(IconCanvas::segment({92, 96}, {102, 108}, 2.5f), {0.75f, 0.6f, 0.35f});
            // Two stars on one centre make the spark, the smaller and paler on top. The larger
            // reaches y = 126, just inside the canvas.
            c.fill(IconCanvas::star({106, 112}, 14, 5, 8), {1.0f, 0.6f, 0.1f});
            c.fill(IconCanvas::star({106, 112}, 7, 3, 8), {1.0f, 0.95f, 0.5f});
            return;
        case K::Crosshair: {
            const Color line{1, 1, 1, 0.95f};
            c.outlined(IconCanvas::ring(mid, 26, 3), line, kInk, 2);
            const V dirs[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
            // Each line runs from 14 to 44, crossing the ring at 26 and leaving the middle open
            // for the dot.
            for (V d : dirs) c.outlined(IconCanvas::segment(mid + d * 14.f, mid + d * 44.f, 2), line, kInk, 2);
            c.outlined(IconCanvas::circle(mid, 3), kRed, kInk, 1.5f);
            return;
        }
        case K::SniperScope: paintScope(0, c); return;
        case K::RedDot:
            c.fill(IconCanvas::ring(mid, 56, 3), {0.2f, 0.2f, 0.22f, 0.8f});
            // A faint disc of radius 11 under the solid one of radius 5 reads as a glow.
            c.fill(IconCanvas::circle(mid, 11), {1, 0.1f, 0.1f, 0.25f});
            c.fill(IconCanvas::circle(mid, 5), {1, 0.15f, 0.1f, 1});
            return;
    }
}

}  // namespace

// These strings are cache keys as well as names, so each kind needs its own.
const char* Icons::name(Kind kind) {
    switch (kind) {
        case Kind::Coin: return "Icon_Coin";
        case Kind::Video: return "Icon_Video";
        case Kind::Lock: return "Icon_Lock";
        case Kind::Star: return "Icon_Star";
        case Kind::SoundOn: return "Icon_SoundOn";
        case Kind::SoundOff: return "Icon_SoundOff";
        case Kind::Pause: return "Icon_Pause";
        case Kind::Grenade: return "Icon_Grenade";
        case Kind::Bomb: return "Icon_Bomb";
        case Kind::Crosshair: return "Icon_Crosshair";
        case Kind::SniperScope: return "Icon_SniperScope";
        case Kind::RedDot: return "Icon_RedDot";
    }
    return "Icon_Coin";
}

SpritePtr Icons::icon(Kind kind) {
    // The scope is laid out for 512 pixels and would not fit the 128 canvas below. Going through
    // sniperScope also makes this the same sprite as style 0.
    if (kind == Kind::SniperScope) return sniperScope(0);
    return cachedSprite(name(kind), glm::vec4(0), 128, 128, [kind](IconCanvas& c) { paint(kind, c); });
}

SpritePtr Icons::sniperScope(int style) {
    // Checked before the name is built, so a bad style shares style 0's sprite instead of adding
    // an entry to the cache.
    if (style < 0 || style >= kScopeStyles) {
        Log::errorf("no sniper scope style {}; using 0", style);
        style = 0;
    }
    return cachedSprite(fmt::format("Icon_SniperScope{}", style), glm::vec4(0), 512, 512, [style](IconCanvas& c) { paintScope(style, c); });
}

SpritePtr Icons::button(const Color& fill) {
    // Fills that agree to three decimals in red, green and blue share one sprite.
    const std::string key = fmt::format("Button {:.3f} {:.3f} {:.3f}", fill.r, fill.g, fill.b);
    return cachedSprite(key, {20, 20, 20, 20}, 64, 64, [fill](IconCanvas& c) {
        // The body spans 4 to 60, and 1 to 63 with its outline. The rounded corners end at 18,
        // inside the 20 pixel border, so only straight edges lie between the borders.
        const Shape body = IconCanvas::roundedRect({32, 32}, {28, 28}, 14);
        c.outlined(body, fill, kInk, 3);
        // A lighter upper half gives the face a little bevel.
        c.fill(IconCanvas::subtract(IconCanvas::roundedRect({32, 34}, {25, 25}, 12), below(34)), {1, 1, 1, 0.16f});
    });
}

SpritePtr Icons::panel() {
    return cachedSprite("Panel", {24, 24, 24, 24}, 64, 64, [](IconCanvas& c) {
        // The outline lies under the face too: 0.9 over 0.85 gives the panel an alpha of 0.985.
        // Corners end at 15, within the border of 24.
        c.outlined(IconCanvas::roundedRect({32, 32}, {29, 29}, 12), {0.08f, 0.09f, 0.12f, 0.9f}, {0.45f, 0.5f, 0.6f, 0.85f}, 2);
    });
}

SpritePtr Icons::titleBanner(const std::string& caption, const Color& ink) {
    // Caption and ink, alpha included, are all in the key because each of them changes the
    // picture.
    const std::string key = fmt::format("Title {} {:.3f} {:.3f} {:.3f} {:.3f}", caption, ink.r, ink.g, ink.b, ink.a);
    // Caption and ink are captured by value, as painting can happen long after this call returns.
    return cachedSprite(key, {0, 0, 0, 0}, 520, 96, [caption, ink](IconCanvas& c) {
        c.outlined(IconCanvas::roundedRect({260, 52}, {252, 36}, 14), {0.06f, 0.05f, 0.06f, 0.96f}, {0.45f, 0.07f, 0.05f, 1}, 4);
        // Drips hang off the top edge at uneven spacing and lengths.
        constexpr float drips[][2] = {{46, 16}, {118, 24}, {201, 11}, {287, 28}, {352, 14}, {431, 21}, {489, 12}};
        // Each drip's round top ends at y = 90, within the frame that reaches 92, so it seems to
        // run out of it. Drips come before the words, which stay readable on top.
        for (const auto& d : drips) c.fill(IconCanvas::segment({d[0], 86}, {d[0], 86 - d[1]}, 4), {0.55f, 0.06f, 0.04f, 1});
        c.text(caption, {262, 48}, 44, {0, 0, 0, 0.8f});  // a shadow a little down and right
        c.text(caption, {260, 50}, 44, ink);
    });
}

SpritePtr Icons::barBackground() {
    return cachedSprite("BarBackground", {12, 12, 12, 12}, 64, 24, [](IconCanvas& c) {
        // The radius equals the half height, so the ends are half circles. They finish at x = 12,
        // exactly where the border does.
        c.outlined(IconCanvas::roundedRect({32, 12}, {29, 9}, 9), {0.1f, 0.1f, 0.12f, 0.85f}, kInk, 2);
    });
}

SpritePtr Icons::barFill() {
    return cachedSprite("BarFill", {12, 12, 12, 12}, 64, 24, [](IconCanvas& c) {
        // Same rectangle as the background's face but without an outline, so at equal size the
        // fill stays inside the frame.
        c.fill(IconCanvas::roundedRect({32, 12}, {29, 9}, 9), kWhite);
        // A highlight on the upper half only, from y = 13 to 20, and 2 pixels in from the ends.
        c.fill(IconCanvas::subtract(IconCanvas::roundedRect({32, 13}, {27, 7}, 7), below(13)), {1, 1, 1, 0.3f});
    });
}

}  // namespace gw::content
