#include "game/uianim/MoveTweenAnim.h"

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

void MoveTweenAnim::OnEnable() {
    gw::Transform& t = transform();
    // Taken again while still (0, 0, 0), an element switched off mid-move
    // would take the point it was left at as home.
    if (!recorded_ && _InitialPosition == glm::vec3(0)) _InitialPosition = t.localPosition();
    recorded_ = true;
    gw::Tween::Stop(gameObject());
    t.localPosition(_InitialPosition);
    // The offset is taken in the space the move runs in, so it ends where
    // the element rests.
    const bool local = dynamic_cast<gw::RectTransform*>(&t) != nullptr;
    const glm::vec3 at = local ? t.localPosition() : t.position();
    const char* axis = "y";
    float from = at.y;
    switch (_moveMode) {
        case eMOVE_MODE::Up: from = at.y + defaultValue; break;
        case eMOVE_MODE::Down: from = at.y - defaultValue; break;
        case eMOVE_MODE::Left: axis = "x", from = at.x - defaultValue; break;
        case eMOVE_MODE::Right: axis = "x", from = at.x + defaultValue; break;
    }
    gw::Tween::MoveFrom(gameObject(),
                        gw::Tween::Hash(axis, from, "time", moveTime, "delay", moveDelay, "islocal", local, "easetype", tweenType));
}
