#pragma once

#include "engine/core/Core.h"
#include "game/promo/AdTypes.h"

namespace gw {
class Text;
}

// What the kit demo's pages with a coin display share: the demo's own
// balance ("MyCoins", never the game's coins) shown in `CoinsTxt`, and
// rewarded videos asked of the kit.
class SampleCoinsPage : public gw::Behaviour {
    GW_COMPONENT(SampleCoinsPage, gw::Behaviour)
public:
    gw::Ref<gw::Text> CoinsTxt;

    void Start() override;

    void AddCoins(int value);
    // A video whose reward the page does not use.
    void WatchVideo();

    static void Operations(gw::OperationList<SampleCoinsPage>& ops) {
        ops("AddCoins", &SampleCoinsPage::AddCoins)("WatchVideo", &SampleCoinsPage::WatchVideo);
    }

protected:
    void ShowCoins();
    // Adds to the balance, held within the range of an int.
    static void addToBalance(int value);
    // Asks the kit, when it is there, for a rewarded video.
    static void askVideo(AdTypes::RewardVideoCallback done);
};
