#pragma once

#include "engine/anim/AnimationClip.h"

namespace gw::content {

// The humanoid clip set shared by zombies and player characters, built in
// code for rigs whose joints rest aligned with the body (arms hanging, +Z
// forward). Each call builds the same clip again; build controllers once.
//
// Events: attack clips call "ApplyDamagetoOthers" at the strike; hit clips
// (except the crawler's) call "MakeHitFalse" as the reaction ends.
class HumanoidClips {
public:
    // Zombies: idle 0-1, walk 0-4, run 0-2, attack 0-3, hit 0-2.
    static AnimationClipPtr Idle(int variant = 0);
    static AnimationClipPtr Walk(int variant = 0);
    static AnimationClipPtr Run(int variant = 0);
    static AnimationClipPtr Attack(int variant = 0);
    static AnimationClipPtr Hit(int variant = 0);
    static AnimationClipPtr Die();
    static AnimationClipPtr CrawlIdle();
    static AnimationClipPtr Crawl();
    static AnimationClipPtr CrawlAttack();
    static AnimationClipPtr CrawlHit();

    // Player: a rifle held at the shoulder, and what the hands do with it.
    static AnimationClipPtr Aim();
    static AnimationClipPtr AimWalk();
    static AnimationClipPtr Fire();
    static AnimationClipPtr Reload();
    static AnimationClipPtr Throw();
    static AnimationClipPtr Crouch();
    static AnimationClipPtr CrouchWalk();
    static AnimationClipPtr Prone();
    static AnimationClipPtr ProneFire();
    static AnimationClipPtr ProneCrawl();
    static AnimationClipPtr Jump();
    static AnimationClipPtr Fall();
};

}  // namespace gw::content
