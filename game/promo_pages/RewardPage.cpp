/*
 * Guards a page's reward so that each opening pays at most once, and plays its entrance.
 * beginOpening starts a new round, takeClaim lets the first claim through, and grant, which the
 * page supplies, does the paying. A video's answer counts only if it belongs to the current
 * opening and the page is still showing and unclaimed.
 */
#include "game/promo_pages/RewardPage.h"

#include <climits>

#include "engine/tween/Tween.h"
#include "game/promo/AdManager.h"

void RewardPage::beginOpening() {
    // A close left over from the last claim would otherwise hide the new opening.
    CancelInvoke("Close");
    ++opening_;
    claimed_ = false;
    gameObject()->SetActive(true);
}

bool RewardPage::takeClaim() {
    if (claimed_ || !gameObject()->activeSelf()) return false;
    claimed_ = true;
    return true;
}

void RewardPage::slideIn(gw::GameObject* panel, glm::vec3 rest, const char* axis, float from) {
    if (!panel) return;
    panel->transform().localPosition(rest);
    gw::Tween::MoveFrom(panel, gw::Tween::Hash(axis, from, "time", 0.4f, "islocal", true, "easetype", gw::EaseType::spring));
}

void RewardPage::growIn(gw::GameObject* button, float delay) {
    if (!button) return;
    gw::Tween::Stop(button);
    button->transform().localScale(glm::vec3(1));
    gw::Tween::ScaleFrom(button,
                         gw::Tween::Hash("x", 0, "y", 0, "time", 0.5f, "delay", delay, "easetype", gw::EaseType::spring));
}

void RewardPage::requestVideo(std::function<void(bool rewarded)> done) {
    AdManager* kit = AdManager::instance.get();
    if (claimed_ || !kit) return;
    // The opening number goes along with the request: an answer asked for in opening 3 is dropped
    // if the page has since reached opening 4.
    kit->ShowRewardVideoWithCallback([self = gw::Ref<RewardPage>(this), opening = opening_, done = std::move(done)](bool rewarded) {
        RewardPage* page = self.get();
        if (!page || page->opening_ != opening || page->claimed_ || !page->gameObject()->activeSelf()) {
            gw::Log::infof("A video answer reached {} after its claim or close; nothing more is paid", page ? page->typeName() : "a page");
            return;
        }
        done(rewarded);
    });
}

// Compared before multiplying: 1073741824 is above INT_MAX / 2 and gives INT_MAX, where doubling
// would overflow.
int RewardPage::doubled(int coins) { return coins > INT_MAX / 2 ? INT_MAX : 2 * coins; }

void RewardPage::claimOnce() {
    if (takeClaim()) grant();
}

void RewardPage::claimDoubledByVideo(bool singleOtherwise) {
    // The raw this is used only after requestVideo's check has found the page alive.
    requestVideo([this, singleOtherwise](bool rewarded) {
        if (!rewarded) {
            if (singleOtherwise) claimOnce();
            return;
        }
        if (!takeClaim()) return;
        offered() = doubled(offered());
        grant();
    });
}
