/*
 * Turns the game view onto a point by dragging a simulated finger, as a player would, and finds
 * such points on a zombie's body. The drag is a feedback loop: each pass measures how far the
 * camera is off, moves the finger and runs an engine frame, so the next pass sees the result. It
 * needs a live camera rig, whose per-pixel rates turn angles into finger travel.
 */
#include "app/scenario/Aiming.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/player/Camfollow.h"
#include "game/zombies/ZombieController.h"

namespace gw {

bool zombiePart(ZombieController& zombie, const std::string& tag, glm::vec3& out) {
    // Starts below zero so that even a box of no volume counts as found; with no match, out stays
    // untouched.
    float biggest = -1;
    for (Collider* c : zombie.GetComponentsInChildren<Collider>())
        if (c->gameObject()->tag == tag && c->enabled() && c->gameObject()->activeInHierarchy()) {
            const glm::vec3 size = c->bounds().size();
            if (const float v = size.x * size.y * size.z; v > biggest) biggest = v, out = c->bounds().center();
        }
    return biggest >= 0;
}

ScenarioRunner::Outcome dragViewOnto(ScenarioRunner& r, const AimTarget& target, const AimOptions& o) {
    using Outcome = ScenarioRunner::Outcome;
    const Camfollow* rig = Camfollow::_instance.get();
    if (!rig || !rig->_cameraobj) return Outcome::failed("expected a camera rig to aim with, got none");
    constexpr int kFinger = 9;
    const float degreesPerPixel = rig->headingPerPixel(), radiansPerPixel = rig->swingPerPixel();
    glm::vec2 finger{760, 420};
    Input::injectTouchDown(kFinger, finger);
    r.engine().frame();
    int settled = 0;
    glm::vec3 point{0};
    for (int f = 0; f < o.maxFrames && settled < o.settleFrames; ++f) {
        std::string why;
        // Without follow the target is asked only on the first pass, and later passes reuse that
        // point.
        if ((o.follow || f == 0) && !target(point, why)) {
            Input::injectTouchUp(kFinger);
            r.engine().frame();
            return Outcome::failed("expected something to aim at, got " + why);
        }
        const Transform& cam = rig->_cameraobj->transform();
        const glm::vec3 want = glm::normalize(point - cam.position()), now = cam.forward();
        auto yaw = [](glm::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); };
        auto pitch = [](glm::vec3 v) { return glm::degrees(std::asin(std::clamp(v.y, -1.f, 1.f))); };
        float yawErr = yaw(want) - yaw(now);
        // Takes the short way round: from 170 to -170 degrees the raw error is -340, which becomes
        // 20.
        yawErr -= 360.f * std::round(yawErr / 360.f);
        const float pitchErr = pitch(want) - pitch(now);
        // Only frames in a row count; one outside the tolerance starts the count again.
        settled = std::abs(yawErr) < o.tolerance && std::abs(pitchErr) < o.tolerance ? settled + 1 : 0;
        // Half the error each frame: the character eases round after the rig.
        finger += glm::vec2(0.5f * yawErr / degreesPerPixel, 0.5f * glm::radians(pitchErr) / radiansPerPixel);
        Input::injectTouchMove(kFinger, finger);
        r.engine().frame();
    }
    Input::injectTouchUp(kFinger);
    r.engine().frame();
    if (settled < o.settleFrames)
        return Outcome::failed(fmt::format("expected the view to settle on the aim point within {} frames, got no settling", o.maxFrames));
    return Outcome::ok();
}

}  // namespace gw
