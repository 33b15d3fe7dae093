#pragma once

#include "engine/anim/AnimatorController.h"

namespace gw::content {

// The zombies' animation controllers: the integer "AnimCount" picks the clip
// and the bool "Hit" holds a hit reaction.
//
// Human: 0-1 idle, 2-6 walk, 7-9 run, 10-13 attack, 14-16 hit; crawlers 21
// idle, 22 crawl, 23 hit, 24 attack. Non-human: 0 idle, 1 walk, 2 hit,
// 3 death, 4-6 attack.
class ZombieControllers {
public:
    static AnimatorControllerPtr Human();
    static AnimatorControllerPtr NonHuman();
};

}  // namespace gw::content
