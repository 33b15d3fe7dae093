#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Core.h"
#include "engine/tween/Ease.h"

namespace gw {
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace gw

// Animates one interface element into view and back out: a slide from a
// screen edge, a grow from nothing (whole, or along one axis), a fade or an
// image fill. Every enabling puts the element "out" without animation.
class TweenHandler : public gw::Behaviour {
    GW_COMPONENT(TweenHandler, gw::Behaviour)
public:
    enum class e_EffectType { Slide = 0, Scale = 1, AlphaFade = 2, ImageFill = 3, Scale_X = 4, Scale_Y = 5 };
    enum class e_SlideFrom { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

    e_EffectType m_EffectType = e_EffectType::Slide;
    bool mb_WithAlphaFade = false;
    bool mb_isBG = false;
    e_SlideFrom m_SlideFrom = e_SlideFrom::None;
    gw::EaseType effectType = gw::EaseType::easeOutQuad;
    gw::LoopType loopType = gw::LoopType::none;
    float mf_AlphaVal = 1;
    float mf_Time = 0.5f;
    float mf_Delay = 0;
    float mf_RevDelay = 0;
    float mf_FillVal = 1;
    bool mb_IsText = false;
    gw::Color mc_Originalcolor{1, 1, 1, 1};
    gw::Ref<gw::RectTransform> m_rect;
    glm::vec2 mv_PosVec{0};
    bool IsValueAssigned = false;
    float HeightAdjValue = 200;
    float WidthAdjValue = 200;

    void OnEnable() override;

    void Set_InitialPos();
    void Call_Anim();
    void Reverse_Anim();

    // Called by the tweening library, by name.
    void MoveToObj(glm::vec2 pos);
    void ChangeVal(float newVal);
    void TextFade(float value);
    void SpriteFade(float value);
    void OnTextFadeComplete() { TextFade(mf_AlphaVal); }
    void OnSpriteFadeComplete() { SpriteFade(mf_AlphaVal); }
    void OnTextFadeReverseComplete() { TextFade(0); }
    void OnSpriteFadeReverseComplete() { SpriteFade(0); }

    static void Operations(gw::OperationList<TweenHandler>& ops) {
        ops("Set_InitialPos", &TweenHandler::Set_InitialPos)("Call_Anim", &TweenHandler::Call_Anim)(
            "Reverse_Anim", &TweenHandler::Reverse_Anim)("MoveToObj", &TweenHandler::MoveToObj)(
            "ChangeVal", &TweenHandler::ChangeVal)("TextFade", &TweenHandler::TextFade)("SpriteFade", &TweenHandler::SpriteFade)(
            "OnTextFadeComplete", &TweenHandler::OnTextFadeComplete)("OnSpriteFadeComplete", &TweenHandler::OnSpriteFadeComplete)(
            "OnTextFadeReverseComplete", &TweenHandler::OnTextFadeReverseComplete)(
            "OnSpriteFadeReverseComplete", &TweenHandler::OnSpriteFadeReverseComplete);
    }

private:
    gw::Image* image() const;
    gw::Text* text() const;
    // The text or image the fade works on; a missing one is logged once.
    gw::Graphic* faded() const;
    glm::vec2 canvasSize() const;
    // Beyond the edge `m_SlideFrom` names, in canvas units.
    glm::vec2 waitingPoint() const;
    static void setAlpha(gw::Graphic* g, float a);
    void fadeImage(float to, float time, float delay, const char* done);
    void scaleTo(const char* axisX, float x, const char* axisY, float y, float time, float delay, gw::EaseType ease);
    mutable bool reported_ = false;
};
