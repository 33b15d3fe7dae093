#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Core.h"

// What the reward pages share: each registers itself and hides when
// created, slides its panel in and grows its buttons in with a spring, takes
// one claim per opening (a second press while it closes pays nothing) and
// heeds only the video answer of the opening that asked for it.
class RewardPage : public gw::Behaviour {
    GW_COMPONENT(RewardPage, gw::Behaviour)
protected:
    // Shows the page and makes it claimable again; a close still pending
    // from the last opening is dropped.
    void beginOpening();
    // True once per opening: the claim that pays.
    bool takeClaim();
    bool claimed() const { return claimed_; }
    // Puts `panel` at `rest` and slides it there from `from` (local) over 0.4 s.
    static void slideIn(gw::GameObject* panel, glm::vec3 rest, const char* axis, float from);
    // Scale 1, grown in from nothing over 0.5 s after `delay`.
    static void growIn(gw::GameObject* button, float delay);
    // A rewarded video from the kit; `done` hears its answer only while this
    // opening is still up and unclaimed.
    void requestVideo(std::function<void(bool rewarded)> done);
    void closeAfter(float seconds) { Invoke("Close", seconds); }
    static int doubled(int coins);

    // The claim buttons of a page whose offer doubles by video: the amount
    // on offer, what paying it does, the single claim and the doubled one.
    virtual int& offered() = 0;
    virtual void grant() = 0;
    void claimOnce();
    // A "not rewarded" answer claims the single amount where `singleOtherwise`.
    void claimDoubledByVideo(bool singleOtherwise);

private:
    int opening_ = 0;
    bool claimed_ = false;
};
