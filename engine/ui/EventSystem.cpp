/*
 * Runs each finger through press, move and release, with its state kept in pointers_ between
 * frames. process compares the current touches with that map and picks the step; each step
 * raycasts for the object under the finger and calls the handlers found there. The objects chosen
 * at press time receive the later up, click and drag events, even when the finger has left them.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UISystem.h"

namespace gw {
EventSystem* EventSystem::current() {
    UISystem* ui = Engine::currentSystem<UISystem>();
    return ui ? &ui->eventSystem() : nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    std::vector<RaycastResult> out;
    const std::vector<Canvas*> canvases = Canvas::rootCanvasesInOrder();
    // Highest sorting order is drawn last, so it is hit first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (const auto* r = (*it)->GetComponent<GraphicRaycaster>()) r->Raycast(screenPoint, out);
    return out;
}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results) const {
    std::vector<RaycastResult> hits = RaycastAll(e.position);
    results.insert(results.end(), hits.begin(), hits.end());
}

RaycastResult EventSystem::topmost(glm::vec2 p) const {
    std::vector<RaycastResult> hits = RaycastAll(p);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    // Looks at the live touches rather than pointers_, so a finger that is not down gives false.
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId) return topmost(t.position).isValid();
    return false;
}

const PointerEventData* EventSystem::pointer(int fingerId) const {
    auto it = pointers_.find(fingerId);
    // Points into the map, so it must not be kept once the finger's entry is erased.
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::process() {
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        auto it = pointers_.find(t.fingerId);
        if (t.phase == TouchPhase::Began || it == pointers_.end()) {
            if (t.phase != TouchPhase::Began) continue;  // a press from before we started listening
            // A finger that went down again without coming up lets go of its old press first.
            if (it != pointers_.end()) release(it->second, true);
            PointerEventData p;
            p.pointerId = t.fingerId;
            p.position = p.pressPosition = t.position;
            it = pointers_.insert_or_assign(t.fingerId, p).first;
            press(it->second);
            continue;
        }
        PointerEventData& p = it->second;
        // Must come before the position is overwritten, as it measures from the last processed
        // one.
        p.delta = t.position - p.position;
        p.position = t.position;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            release(p, t.phase == TouchPhase::Canceled);
            pointers_.erase(it);
        } else {
            move(p);
        }
    }
    // Fingers that vanished without an end (input reset, focus lost) release without a click.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        bool present = false;
        for (const Touch& t : touches) present = present || t.fingerId == it->first;
        if (present) {
            ++it;
            continue;
        }
        // The canceled flag still sends pointer-up and end-drag, so a held control is let go. Only
        // then is the entry erased.
        release(it->second, true);
        it = pointers_.erase(it);
    }
}

void EventSystem::press(PointerEventData& p) {
    p.delta = {0, 0};
    p.pointerCurrentRaycast = p.pointerPressRaycast = topmost(p.position);
    p.eligibleForClick = true;
    GameObject* hit = p.pointerCurrentRaycast.gameObject.get();
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // With no pointer-down handler in the hierarchy, a click handler can still claim the press, so
    // controls that handle clicks alone work too.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
    p.pointerPress = Ref<GameObject>(pressed);
    p.pointerDrag = Ref<GameObject>(GetEventHandler<IDragHandler>(hit));
}

void EventSystem::move(PointerEventData& p) {
    p.pointerCurrentRaycast = topmost(p.position);
    GameObject* drag = p.pointerDrag.get();
    if (!drag) return;
    // Measured from the press point, not the last frame, so slow movement adds up. A press at
    // (100, 100) moved to (103, 104) is exactly 5 away and starts a drag at the default threshold.
    if (!p.dragging && glm::distance(p.position, p.pressPosition) >= pixelDragThreshold) {
        p.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        // Dragging a scroll view from one of its buttons is no press of the button.
        if (GameObject* pressed = p.pointerPress.get(); pressed && pressed != drag) {
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            p.eligibleForClick = false;
            // Cleared after the up call, so release does not send a second one.
            p.pointerPress.reset();
        }
    }
    if (p.dragging && p.delta != glm::vec2(0)) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::release(PointerEventData& p, bool canceled) {
    p.pointerCurrentRaycast = canceled ? RaycastResult{} : topmost(p.position);
    GameObject* pressed = p.pointerPress.get();
    if (pressed) Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* over = GetEventHandler<IPointerClickHandler>(p.pointerCurrentRaycast.gameObject.get());
    // Up has already been sent, so a control sees its release before its click. The click handler
    // under the finger must be the object that took the press, so sliding off and lifting gives no
    // click.
    if (!canceled && pressed && p.eligibleForClick && over == pressed)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.dragging)
        if (GameObject* drag = p.pointerDrag.get()) Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.dragging = false;
    p.eligibleForClick = false;
    p.pointerPress.reset();
    p.pointerDrag.reset();
}

}  // namespace gw
