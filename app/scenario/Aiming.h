#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "app/scenario/ScenarioRunner.h"

class ZombieController;

namespace gw {

// The centre of a zombie's biggest live collider tagged `tag` ("Head" or
// "Body"): the torso rather than a swinging arm. False when it has none.
bool zombiePart(ZombieController& zombie, const std::string& tag, glm::vec3& out);

// Where to look; false with the reason when there is nothing to look at.
using AimTarget = std::function<bool(glm::vec3& out, std::string& why)>;

struct AimOptions {
    bool follow = true;      // ask for the point every frame (a walking zombie) or once
    float tolerance = 0.25f; // degrees off in heading and pitch that count as on it
    int settleFrames = 4;    // frames in a row within the tolerance
    int maxFrames = 360;
};

// Turns the view onto a point as a player would: a finger dragged across the
// screen, corrected each frame until the screen centre rests on it.
ScenarioRunner::Outcome dragViewOnto(ScenarioRunner& r, const AimTarget& target, const AimOptions& options);

}  // namespace gw
