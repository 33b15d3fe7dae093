/*
 * Builds a new text object for each score, copies the template's look onto it, starts two tweens
 * and schedules its removal. Nothing is pooled, and ClonedText holds just the latest copy, so
 * several scores can float at once.
 */
#include "game/zombies/Text_Effect.h"

#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void Text_Effect::Awake() { _instance = this; }

void Text_Effect::Update() {
    if (gw::Input::GetDevKeyDown(gw::KeyCode::P)) Instantaite_Text(50);
}

void Text_Effect::Instantaite_Text(int scoreval) {
    gw::GameObject* source = MainText.get();
    gw::GameObject* canvas = GameCanvas.get();
    if (!source || !canvas) return;
    // A copy of the template text: a fresh text with the template's look.
    gw::RectTransform* rt = gw::RectTransform::Create(source->name, canvas);
    auto* text = rt->gameObject()->AddComponent<gw::Text>();
    if (const auto* look = source->GetComponent<gw::Text>()) {
        text->fontSize = look->fontSize;
        text->color = look->color;
        text->alignment = look->alignment;
        if (auto* srt = dynamic_cast<gw::RectTransform*>(&source->transform())) rt->sizeDelta = srt->sizeDelta;
    }
    // Keeps the floating number from catching clicks meant for the controls beneath it.
    text->raycastTarget = false;
    text->text = std::to_string(scoreval);
    ClonedText = rt->gameObject();
    rt->gameObject()->SetActive(true);
    rt->localScale({0.8f, 0.8f, 0.8f});
    rt->localPosition({0, 110, 0});
    // Grows from 0.8 to full size, ending at 0.07 + 0.8 = 0.87 s, inside the text's one second of
    // life. The move below takes it from (0, 110) towards (-150, 360) over that same second.
    gw::Tween::ScaleTo(rt->gameObject(), gw::Tween::Hash("x", 1.f, "y", 1.f, "time", 0.8f, "delay", 0.07f, "easetype", "easeOutElastic"));
    gw::Tween::MoveTo(rt->gameObject(), gw::Tween::Hash("x", -150.f, "y", 110.f + 250.f, "time", 1.f, "delay", 0.01f,
                                                        "easetype", "easeInOutSine", "islocal", true));
    gw::Object::Destroy(rt->gameObject(), 1.f);
}
