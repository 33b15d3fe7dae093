/*
 * Decides whether the player must be asked for consent, shows the form and stores the answer in
 * the settings. An information update has to settle first, as it moves the status on from Unknown;
 * only Required opens a form. The task handed out with the form stays open until the form calls
 * back with a choice or a dismissal. Whether ads may be personalised is read from the stored text
 * each time, not from the status.
 */
#include "engine/services/ConsentService.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Reachability.h"
#include "engine/services/ConsentForm.h"
#include "engine/services/Services.h"
#include "engine/storage/Settings.h"

namespace gw {

const std::vector<ConsentPurpose>& ConsentService::purposes() {
    static const std::vector<ConsentPurpose> list{
        {"device_storage", "Store and read information on this device"},
        {kPersonalisedAds, "Choose ads that suit you from your use of the game"},
        {"ad_measurement", "Measure how ads perform"},
        {"analytics", "Count how the game is played, to improve it"},
    };
    return list;
}

ConsentService::ConsentService(Services& services) : services_(services) {}

ConsentService::~ConsentService() {
    // The form can outlive this object, so its pointer back is cleared.
    if (ConsentForm* f = form_.get()) f->detach();
}

ServiceTaskPtr ConsentService::requestConsentInfoUpdate(ConsentRequestParameters parameters) {
    // Offline, the status is left as it was.
    if (Reachability::internetReachability() == NetworkReachability::NotReachable)
        return services_.settleNext("Consent information update failed: no network connection");
    // The data table's debug geography, when set, rules over the request's, so QA can pick one.
    ConsentDebugGeography geography = parameters.debugGeography;
    const std::string& configured = services_.config().debugGeography;
    if (configured == "EEA") geography = ConsentDebugGeography::EEA;
    if (configured == "not_EEA") geography = ConsentDebugGeography::NotEEA;
    auto task = services_.settleNext();
    task->then([this, geography](const ServiceTask&) {
        // A stored answer wins over geography, so a player who has answered is not asked again.
        if (!storedChoice().empty())
            status_ = ConsentStatus::Obtained;
        else  // an unknown region is asked, as the EEA is
            status_ = geography == ConsentDebugGeography::NotEEA ? ConsentStatus::NotRequired : ConsentStatus::Required;
    });
    return task;
}

ServiceTaskPtr ConsentService::loadAndShowConsentFormIfRequired() {
    if (status_ == ConsentStatus::Unknown) return services_.settleNext("Consent form: the consent information has not been updated");
    if (status_ != ConsentStatus::Required) return services_.settleNext();
    // While a form is up, further calls share its task instead of opening a second form.
    if (formTask_ && !formTask_->isDone()) return formTask_;
    formTask_ = std::make_shared<ServiceTask>();
    form_ = Ref<ConsentForm>(ConsentForm::Show(*this));
    return formTask_;
}

ConsentForm* ConsentService::form() const { return form_.get(); }

std::string ConsentService::storedChoice() const { return Settings::GetString(kChoiceKey, ""); }

bool ConsentService::canPersonaliseAds() const {
    const std::string choice = storedChoice();
    if (choice == "all") return true;
    if (choice == "none" || choice.empty()) return false;
    for (size_t at = 0; at <= choice.size();) {
        // The last entry has no comma, so the end of the text stands in.
        // "ad_measurement,analytics" is compared at 0 to 14, then 15 to 24; the next start, 25,
        // ends the loop.
        const size_t comma = std::min(choice.find(',', at), choice.size());
        if (choice.compare(at, comma - at, kPersonalisedAds) == 0) return true;
        at = comma + 1;
    }
    return false;
}

void ConsentService::choose(const std::vector<std::string>& granted) {
    // Read before the new choice overwrites the old one, for the comparison below.
    const bool before = canPersonaliseAds();
    std::string choice;
    // Compares counts only, so the list must hold known ids without repeats.
    if (granted.size() == purposes().size())
        choice = "all";
    else if (granted.empty())
        choice = "none";
    else
        choice = fmt::format("{}", fmt::join(granted, ","));
    Settings::SetString(kChoiceKey, choice);
    status_ = ConsentStatus::Obtained;
    Log::infof("Consent recorded: {}", choice);
    if (ConsentForm* f = form_.get()) {
        // Detached before it is destroyed, or its OnDestroy() would report a close without a
        // choice.
        f->detach();
        Object::Destroy(f->gameObject());
    }
    form_ = {};
    // Told only of a real change: going from "none" to "ad_measurement" leaves the answer false
    // and calls nothing.
    if (canPersonaliseAds() != before) personalisationChanged(canPersonaliseAds());
    // Finished last, so whoever waits on the task finds the choice and status already in place.
    if (formTask_) formTask_->finish();
}

// Nothing is stored and the status stays Required, so a later call can show the form again.
void ConsentService::formClosedWithoutChoice() {
    form_ = {};
    if (formTask_) formTask_->finish("Consent form closed without a choice");
}

}  // namespace gw
