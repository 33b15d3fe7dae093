/*
 * Works out a component's interface roles as a bit mask by trying one cast per role, then
 * remembers the mask under the concrete class, so later components of that class need only a short
 * list search.
 */
#include "engine/ui/UIRoles.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace gw {

uint8_t UIRoles::of(const Component& c) {
    // Main thread only, like the rest of the interface; a handful of classes.
    static std::vector<std::pair<const std::type_info*, uint8_t>> known;
    const std::type_info* t = &typeid(c);
    for (const auto& [type, role] : known)
        if (type == t) return role;
    uint8_t role = 0;
    // Roles add up: a class that is both a Graphic and a Mask gets 1 | 4 = 5. The gw:: prefix is
    // needed because the plain names are the enumerators here.
    if (dynamic_cast<const gw::Graphic*>(&c)) role |= Graphic;
    if (dynamic_cast<const gw::CanvasGroup*>(&c)) role |= CanvasGroup;
    if (dynamic_cast<const gw::Mask*>(&c)) role |= Mask;
    if (dynamic_cast<const gw::Canvas*>(&c)) role |= Canvas;
    if (dynamic_cast<const gw::RectTransform*>(&c)) role |= RectTransform;
    // A mask of 0 is stored too, so classes without a role also skip the casts next time.
    known.emplace_back(t, role);
    return role;
}

}  // namespace gw
