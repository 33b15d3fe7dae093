#include "content/anim/ZombieControllers.h"

#include <string>

#include "content/anim/HumanoidClips.h"

namespace gw::content {

namespace {

using Mode = AnimatorConditionMode;

struct Slot {
    int value;
    AnimationClipPtr clip;
    bool hit = false;
};

// One state per value, entered from anywhere when "AnimCount" equals it. A
// hit state hands over to a recovery pose when its clip ends, so a second hit
// with the same value starts the reaction (and its MakeHitFalse) again.
AnimatorControllerPtr build(const char* name, const std::vector<Slot>& slots, AnimationClipPtr recover) {
    auto c = std::make_shared<AnimatorController>(name);
    c->addInt("AnimCount").addBool("Hit");
    auto& base = c->addLayer("Base Layer");
    for (const Slot& s : slots) {
        const std::string state = "AnimCount" + std::to_string(s.value);
        auto& st = base.addState(state, s.clip);
        auto& t = base.addAnyStateTransition(state).when("AnimCount", Mode::Equals, float(s.value)).crossfade(s.hit ? 0.08f : 0.2f);
        if (s.hit) {
            t.when("Hit", Mode::If);
            st.addTransition("Recover").exitAt(1).crossfade(0.15f);
        }
    }
    base.addState("Recover", std::move(recover));
    base.defaultState = "AnimCount0";
    return c;
}

}  // namespace

AnimatorControllerPtr ZombieControllers::Human() {
    using H = HumanoidClips;
    return build("HumanZombie",
                 {{0, H::Idle(0)}, {1, H::Idle(1)},
                  {2, H::Walk(0)}, {3, H::Walk(1)}, {4, H::Walk(2)}, {5, H::Walk(3)}, {6, H::Walk(4)},
                  {7, H::Run(0)}, {8, H::Run(1)}, {9, H::Run(2)},
                  {10, H::Attack(0)}, {11, H::Attack(1)}, {12, H::Attack(2)}, {13, H::Attack(3)},
                  {14, H::Hit(0), true}, {15, H::Hit(1), true}, {16, H::Hit(2), true},
                  {21, H::CrawlIdle()}, {22, H::Crawl()}, {23, H::CrawlHit(), true}, {24, H::CrawlAttack()}},
                 H::Idle(0));
}

AnimatorControllerPtr ZombieControllers::NonHuman() {
    using H = HumanoidClips;
    return build("NonHumanZombie",
                 {{0, H::Idle(1)}, {1, H::Walk(3)}, {2, H::Hit(1), true}, {3, H::Die()},
                  {4, H::Attack(0)}, {5, H::Attack(1)}, {6, H::Attack(3)}},
                 H::Idle(1));
}

}  // namespace gw::content
