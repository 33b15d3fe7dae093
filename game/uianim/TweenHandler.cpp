/*
 * Moves one interface element between a hidden state and its shown state, using the effect chosen
 * in `m_EffectType`. Enabling runs `Set_InitialPos`, which stops running tweens, records what the
 * way back needs and hides the element at once. `Call_Anim` then tweens it in and `Reverse_Anim`
 * tweens it out. The value tweens reach back into this object through method names given as
 * strings, so those names must stay in step with the ones registered in `Operations`. An image
 * fade and a background switch can run beside any effect.
 */
#include "game/uianim/TweenHandler.h"

#include <algorithm>

#include "engine/device/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// How far out, in canvas units, a slide leaves to.
constexpr float kOffscreen = 1500;
// The whole-element scale leaves in this fixed time, with linear easing, in place of `mf_Time` and
// `effectType`.
constexpr float kScaleOutTime = 0.1f;
// A fade ends a moment before the effect it goes with.
constexpr float kFadeLead = 0.1f;

}  // namespace

gw::Image* TweenHandler::image() const { return GetComponent<gw::Image>(); }
gw::Text* TweenHandler::text() const { return GetComponent<gw::Text>(); }

// `mb_IsText` alone decides which component is used; there is no falling back to the other kind.
// Callers must accept null, which is logged only the first time because `reported_` stays set.
gw::Graphic* TweenHandler::faded() const {
    gw::Graphic* g = mb_IsText ? static_cast<gw::Graphic*>(text()) : static_cast<gw::Graphic*>(image());
    if (!g && !reported_) {
        reported_ = true;
        gw::Log::errorf("'{}' fades its {} but has none", gameObject()->name, mb_IsText ? "text" : "image");
    }
    return g;
}

// Accepts null, so the fade callbacks can pass on a component lookup without checking it. Red,
// green and blue are left as they are.
void TweenHandler::setAlpha(gw::Graphic* g, float a) {
    if (g) g->color.a = a;
}

glm::vec2 TweenHandler::canvasSize() const {
    // Anchored positions are in the units of the outermost canvas, whatever
    // the window's pixels.
    const gw::Canvas* root = nullptr;
    // The walk goes on to the top of the hierarchy and each canvas found replaces the last, so the
    // outermost one wins over nested canvases.
    for (const gw::GameObject* o = gameObject(); o; o = o->parent())
        if (const auto* c = o->GetComponent<gw::Canvas>()) root = c;
    if (root) {
        const glm::vec4 r = root->rootFrame().rect;
        return {r.z, r.w};
    }
    // With no canvas above the element, the screen size in pixels stands in.
    return {float(gw::Screen::width()), float(gw::Screen::height())};
}

// Changes only the axis of the slide and keeps the element's present value on the other. The
// anchor matters because the position is measured from it: with `anchorMax.x` 0.5, a canvas 1920
// wide and `WidthAdjValue` 200, Left gives -(960 + 200) = -1160 and Right gives 960 + 200 = 1160.
// With the anchor at 0, Left gives just -200. Without a rect the result is (0, 0).
glm::vec2 TweenHandler::waitingPoint() const {
    gw::RectTransform* rect = m_rect.get();
    if (!rect) return glm::vec2(0);
    const glm::vec2 size = canvasSize();
    const float W = size.x, H = size.y;
    const glm::vec2 A = rect->anchorMax;
    glm::vec2 p = rect->anchoredPosition();
    switch (m_SlideFrom) {
        case e_SlideFrom::Left: p.x = -(A.x * W + WidthAdjValue); break;
        case e_SlideFrom::Right: p.x = (1 - A.x) * W + WidthAdjValue; break;
        case e_SlideFrom::Up: p.y = HeightAdjValue + (1 - A.y) * H; break;
        case e_SlideFrom::Down: p.y = -(HeightAdjValue + A.y * H); break;
        case e_SlideFrom::None: break;
    }
    return p;
}

void TweenHandler::OnEnable() {
    // The cast gives null for a plain transform; slides are then skipped, while the other effects
    // still work.
    m_rect = dynamic_cast<gw::RectTransform*>(&transform());
    Set_InitialPos();
}

void TweenHandler::Set_InitialPos() {
    // Whatever was animating when the element was switched off would carry
    // on from here and undo the reset.
    gw::Tween::Stop(gameObject());
    gw::RectTransform* rect = m_rect.get();
    switch (m_EffectType) {
        case e_EffectType::Slide:
            if (!rect) break;
            // The resting place is read only on the first enabling. Later on the element may stand
            // at its waiting point or partway through a slide, and reading it again would make
            // that its home.
            if (!IsValueAssigned) {
                mv_PosVec = rect->anchoredPosition();
                IsValueAssigned = true;
            }
            rect->anchoredPosition(waitingPoint());
            break;
        case e_EffectType::Scale: transform().localScale(glm::vec3(0)); break;
        case e_EffectType::AlphaFade:
            if (gw::Graphic* g = faded()) {
                // Copied before the alpha is cleared, because `Reverse_Anim` uses the recorded
                // alpha as a fade target.
                mc_Originalcolor = g->color;
                setAlpha(g, 0);
            }
            break;
        case e_EffectType::ImageFill:
            if (gw::Image* img = image()) img->fillAmount(0);
            break;
        // The other axis is set to 1 here because the single-axis tweens never touch it.
        case e_EffectType::Scale_X: transform().localScale({0, 1, 1}); break;
        case e_EffectType::Scale_Y: transform().localScale({1, 0, 1}); break;
    }
    if (mb_WithAlphaFade)
        if (gw::Image* img = image()) {
            mc_Originalcolor = img->color;
            setAlpha(img, 0);
        }
    // A background image stays disabled until `Call_Anim` enables it.
    if (mb_isBG)
        if (gw::Image* img = image()) img->enabled(false);
}

// A null axis name leaves that axis out of the tween, and the number beside it is ignored.
// `Scale_X` and `Scale_Y` rely on this to animate one axis only.
void TweenHandler::scaleTo(const char* axisX, float x, const char* axisY, float y, float time, float delay, gw::EaseType ease) {
    gw::TweenArgs args = gw::Tween::Hash("Time", time, "delay", delay, "looptype", loopType, "islocal", true, "easetype", ease);
    if (axisX) args.set(axisX, x);
    if (axisY) args.set(axisY, y);
    gw::Tween::ScaleTo(gameObject(), args);
}

// Starts from the image's current alpha, so a fade begun partway through another does not jump.
// `done` names the method that sets the final alpha once the tween completes.
void TweenHandler::fadeImage(float to, float time, float delay, const char* done) {
    gw::Image* img = image();
    if (!img) return;
    gw::Tween::ValueTo(gameObject(), gw::Tween::Hash("from", img->color.a, "to", to, "Time", time, "delay", delay, "easetype", effectType,
                                                     "onupdate", "SpriteFade", "oncomplete", done, "oncompletetarget", gameObject()));
}

// Resets nothing itself: slides and fades start from the present position or alpha, while the
// image fill starts from 0. It therefore counts on `Set_InitialPos` having hidden the element
// first.
void TweenHandler::Call_Anim() {
    gw::GameObject* self = gameObject();
    switch (m_EffectType) {
        case e_EffectType::Slide:
            // Without an edge or a rect there is nothing to slide. The `break` leaves only the
            // switch, so the extra fade and the background switch below still happen.
            if (m_SlideFrom == e_SlideFrom::None || !m_rect) break;
            gw::Tween::ValueTo(self, gw::Tween::Hash("from", m_rect->anchoredPosition(), "to", mv_PosVec, "islocal", true, "looptype",
                                                     loopType, "onupdate", "MoveToObj", "Time", mf_Time, "easeType", effectType,
                                                     "delay", mf_Delay, "onupdatetarget", self));
            break;
        case e_EffectType::Scale: scaleTo("x", 1, "y", 1, mf_Time, mf_Delay, effectType); break;
        case e_EffectType::AlphaFade:
            // With the default `mf_Time` of 0.5 the fade lasts 0.5 - 0.1 = 0.4 seconds. The text
            // and image variants differ only in the callbacks named.
            if (gw::Graphic* g = faded())
                gw::Tween::ValueTo(self, gw::Tween::Hash("from", g->color.a, "to", mf_AlphaVal, "Time", mf_Time - kFadeLead, "delay", mf_Delay,
                                                         "easetype", effectType, "onupdate", mb_IsText ? "TextFade" : "SpriteFade",
                                                         "oncomplete", mb_IsText ? "OnTextFadeComplete" : "OnSpriteFadeComplete",
                                                         "oncompletetarget", self));
            break;
        case e_EffectType::ImageFill:
            gw::Tween::ValueTo(self, gw::Tween::Hash("from", 0.f, "to", mf_FillVal, "looptype", loopType, "Time", mf_Time, "easeType",
                                                     effectType, "delay", mf_Delay, "onupdate", "ChangeVal"));
            break;
        case e_EffectType::Scale_X: scaleTo("x", 1, nullptr, 0, mf_Time, mf_Delay, effectType); break;
        case e_EffectType::Scale_Y: scaleTo(nullptr, 0, "y", 1, mf_Time, mf_Delay, effectType); break;
    }
    // Shares the effect's delay, so both begin together and the fade finishes 0.1 seconds earlier.
    if (mb_WithAlphaFade) fadeImage(mf_AlphaVal, mf_Time - kFadeLead, mf_Delay, "OnSpriteFadeComplete");
    if (mb_isBG)
        if (gw::Image* img = image()) img->enabled(true);
}

// Mirrors `Call_Anim`, but the timing differs by effect: slides, fills and the whole scale start
// at once, the alpha fade waits `mf_RevDelay`, and the single-axis scales wait `mf_Delay` as they
// do on the way in.
void TweenHandler::Reverse_Anim() {
    gw::GameObject* self = gameObject();
    switch (m_EffectType) {
        case e_EffectType::Slide: {
            if (m_SlideFrom == e_SlideFrom::None || !m_rect) break;
            const glm::vec2 now = m_rect->anchoredPosition();
            // Far out, and never short of where the element waits on a large canvas.
            const glm::vec2 out = waitingPoint();
            glm::vec2 to = now;
            // With a waiting point of -1160 the target is min(-1500, -1160) = -1500. On a canvas
            // 4000 wide with a centred anchor the waiting point is -(2000 + 200) = -2200, which
            // then wins.
            if (m_SlideFrom == e_SlideFrom::Left) to.x = std::min(-kOffscreen, out.x);
            if (m_SlideFrom == e_SlideFrom::Right) to.x = std::max(kOffscreen, out.x);
            if (m_SlideFrom == e_SlideFrom::Up) to.y = std::max(kOffscreen, out.y);
            if (m_SlideFrom == e_SlideFrom::Down) to.y = std::min(-kOffscreen, out.y);
            gw::Tween::ValueTo(self, gw::Tween::Hash("from", now, "to", to, "islocal", true, "looptype", loopType, "onupdate", "MoveToObj",
                                                     "Time", mf_Time, "easeType", effectType, "delay", 0.f, "onupdatetarget", self));
            break;
        }
        case e_EffectType::Scale: scaleTo("x", 0, "y", 0, kScaleOutTime, 0, gw::EaseType::linear); break;
        case e_EffectType::AlphaFade:
            if (gw::Graphic* g = faded())
                // The image heads for its recorded alpha; the completion still leaves it at 0.
                gw::Tween::ValueTo(self, gw::Tween::Hash("from", g->color.a, "to", mb_IsText ? 0.f : mc_Originalcolor.a, "Time", mf_Time,
                                                         "delay", mf_RevDelay, "easetype", effectType, "onupdate",
                                                         mb_IsText ? "TextFade" : "SpriteFade", "oncomplete",
                                                         mb_IsText ? "OnTextFadeReverseComplete" : "OnSpriteFadeReverseComplete",
                                                         "oncompletetarget", self));
            break;
        case e_EffectType::ImageFill:
            // Starts from the full `mf_FillVal`, not from the amount the image shows at this
            // moment.
            gw::Tween::ValueTo(self, gw::Tween::Hash("from", mf_FillVal, "to", 0.f, "looptype", loopType, "Time", mf_Time, "easeType",
                                                     effectType, "delay", 0.f, "onupdate", "ChangeVal"));
            break;
        case e_EffectType::Scale_X: scaleTo("x", 0, nullptr, 0, mf_Time, mf_Delay, effectType); break;
        case e_EffectType::Scale_Y: scaleTo(nullptr, 0, "y", 0, mf_Time, mf_Delay, effectType); break;
    }
    if (mb_WithAlphaFade) fadeImage(mc_Originalcolor.a, mf_Time, 0, "OnSpriteFadeReverseComplete");
    // Takes effect as soon as the way out begins, without waiting for the tweens to end.
    if (mb_isBG)
        if (gw::Image* img = image()) img->enabled(false);
}

// Receives each step of a slide; the rect is looked up again every time because it is held by
// reference and may be gone.
void TweenHandler::MoveToObj(glm::vec2 pos) {
    if (gw::RectTransform* rect = m_rect.get()) rect->anchoredPosition(pos);
}

void TweenHandler::ChangeVal(float newVal) {
    if (gw::Image* img = image()) img->fillAmount(newVal);
}

void TweenHandler::TextFade(float value) { setAlpha(text(), value); }
void TweenHandler::SpriteFade(float value) { setAlpha(image(), value); }
