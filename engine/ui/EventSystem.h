#pragma once

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

namespace gw {

// Turns the touches of each frame into pointer events on the controls under
// them: down on the control pressed, drag while it moves, up and, when it was
// released over the same control, click. Each finger is its own press.
class EventSystem {
public:
    EventSystem() = default;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The one the UISystem runs, or null when none is installed.
    static EventSystem* current();

    // A finger must move this far from its press before a drag begins.
    float pixelDragThreshold = 5.f;

    // Raycast targets under the point, topmost first, across the canvases.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) const;
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    bool IsPointerOverGameObject(int fingerId) const;
    bool IsPointerOverGameObject() const { return IsPointerOverGameObject(0); }
    // The press a finger holds, or null.
    const PointerEventData* pointer(int fingerId) const;

    // One frame of touches from gw::Input.
    void process();

    // The first object from `go` upwards with an enabled component implementing H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (; go; go = go->parent())
            for (const auto& c : go->components())
                if (dynamic_cast<H*>(c.get()) && handlerEnabled(*c)) return go;
        return nullptr;
    }
    // Calls every enabled H on `go`; true when there was one.
    template <class H, class Fn>
    static bool Execute(GameObject* go, Fn&& call) {
        if (!go || !go->activeInHierarchy()) return false;
        bool any = false;
        // Index loop: a handler may add components.
        for (size_t i = 0; i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            if (auto* h = dynamic_cast<H*>(c); h && handlerEnabled(*c)) {
                call(*h);
                any = true;
            }
        }
        return any;
    }
    template <class H, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* go, Fn&& call) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, call);
        return target;
    }

private:
    static bool handlerEnabled(const Component& c) {
        return !c.isBehaviour() || static_cast<const Behaviour&>(c).enabled();
    }
    void press(PointerEventData& p);
    void move(PointerEventData& p);
    void release(PointerEventData& p, bool canceled);
    RaycastResult topmost(glm::vec2 p) const;

    std::map<int, PointerEventData> pointers_;
};

}  // namespace gw
