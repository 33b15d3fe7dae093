#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/services/ServiceTask.h"

namespace gw {

class ConsentForm;
class Services;

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class ConsentDebugGeography { Disabled, EEA, NotEEA };

struct ConsentRequestParameters {
    ConsentDebugGeography debugGeography = ConsentDebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;  // the desktop has no device hash; kept for the phone build
};

// One use of the player's data the form asks about.
struct ConsentPurpose {
    const char* id;
    const char* title;
};

// The consent service: whether the player must be asked, the form that asks,
// and the choice, kept under a settings key of its own ("all", "none", or the
// granted purpose ids joined by commas). The ad network reads
// canPersonaliseAds(), and hears of a change through personalisationChanged.
class ConsentService {
public:
    static constexpr const char* kChoiceKey = "ConsentChoice";
    static constexpr const char* kPersonalisedAds = "personalised_ads";
    static const std::vector<ConsentPurpose>& purposes();

    explicit ConsentService(Services& services);
    ~ConsentService();

    // Needs the network; offline the task fails with an error.
    ServiceTaskPtr requestConsentInfoUpdate(ConsentRequestParameters parameters);
    ConsentStatus status() const { return status_; }

    // Shows our form over everything when consent is required; completes when
    // the player has chosen, at once (next frame) when no form is needed, and
    // with an error before an information update or when the form goes away
    // without a choice.
    ServiceTaskPtr loadAndShowConsentFormIfRequired();
    ConsentForm* form() const;

    // Empty when no choice has been made on this device.
    std::string storedChoice() const;
    bool canPersonaliseAds() const;
    Event<bool> personalisationChanged;

    // Called by the form.
    void choose(const std::vector<std::string>& granted);
    void formClosedWithoutChoice();

private:
    Services& services_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    ServiceTaskPtr formTask_;
    Ref<ConsentForm> form_;
};

}  // namespace gw
