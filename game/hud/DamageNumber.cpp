/*
 * Puts a number on the display's canvas and keeps it over a point in the world while it climbs and
 * fades. Show builds the text object, places it and schedules its destruction; LateUpdate then
 * projects the rising point through the main camera and converts it to the parent rectangle's
 * coordinates.
 */
#include "game/hud/DamageNumber.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/hud/UIcontrol.h"

gw::GameObject* DamageNumber::Show(int value, const glm::vec3& world) {
    UIcontrol* display = UIcontrol::Obj.get();
    if (!display) return nullptr;
    // Under the pages and pop-ups, with the world it belongs to.
    gw::GameObject* layer = display->WorldEffects ? display->WorldEffects.get() : display->gameObject();
    gw::RectTransform* rt = gw::RectTransform::Create("DamageNumber", layer);
    rt->sizeDelta = {160, 48};
    auto* text = rt->gameObject()->AddComponent<gw::Text>();
    text->text = std::to_string(value);
    text->fontSize = 30;
    text->alignment = gw::TextAnchor::MiddleCenter;
    text->color = gw::Color(1, 0.85f, 0.2f, 1);
    text->raycastTarget = false;
    auto* number = rt->gameObject()->AddComponent<DamageNumber>();
    number->worldPosition = world;
    // Places the number at once, so it isn't drawn first at the layer's default position. This
    // call already adds one frame's time to the age.
    number->LateUpdate();
    gw::Object::Destroy(rt->gameObject(), number->lifetime);
    return rt->gameObject();
}

void DamageNumber::LateUpdate() {
    age_ += gw::Time::deltaTime();
    const float t = std::min(1.f, age_ / lifetime);
    auto* rt = dynamic_cast<gw::RectTransform*>(&transform());
    auto* parent = rt ? dynamic_cast<gw::RectTransform*>(rt->parent()) : nullptr;
    gw::Camera* cam = gw::Camera::main();
    if (!rt || !parent || !cam) return;
    const glm::vec3 screen = cam->WorldToScreenPoint(worldPosition + glm::vec3(0, rise * t, 0));
    auto* text = GetComponent<gw::Text>();
    // Behind the camera there is nothing to show.
    if (text) text->enabled(screen.z > 0);
    glm::vec2 local;
    if (screen.z > 0 && gw::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, {screen.x, screen.y}, nullptr, local))
        rt->anchoredPosition(local);
    // Squaring keeps the number readable for longer: halfway through its life alpha is still 0.75.
    // The cap on t stops it at 0.
    if (text) text->color.a = 1 - t * t;
}
