#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Event.h"

// Five stars: four or five lead to the store, fewer to a thank-you; either
// way the game counts as rated. A star lit by an earlier, higher choice stays lit.
class RatePage : public gw::Behaviour {
    GW_COMPONENT(RatePage, gw::Behaviour)
public:
    static inline gw::Ref<RatePage> instance;
    // Raised when the player has finished the rating.
    static inline gw::Event<> RateSuccessCallBack;

    gw::Ref<gw::GameObject> PopUp;
    std::vector<gw::Ref<gw::GameObject>> FillStars;  // star 1 first
    gw::Ref<gw::GameObject> RateBtn;
    gw::Ref<gw::GameObject> ThankYouBtn;

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void StarClick(int StarCount);
    void ThankYouClick();
    void RateClick();

    static void Operations(gw::OperationList<RatePage>& ops) {
        ops("StarClick", &RatePage::StarClick)("ThankYouClick", &RatePage::ThankYouClick)("RateClick", &RatePage::RateClick)(
            "Close", &RatePage::Close);
    }

private:
    void finish();
};
