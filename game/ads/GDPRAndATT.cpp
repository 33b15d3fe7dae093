/*
 * Runs the consent flow from Start and then starts the ads once. Stored consent leads straight to
 * OnGDPRConsentGiven; otherwise the consent service updates its information and shows its form,
 * and success stores the consent and joins the same path. Each route ends in DelayCall, where
 * isInitializationDone lets only the first timer to finish start the ads.
 */
#include "game/ads/GDPRAndATT.h"

#include "game/ads/AD_Wrapper.h"

#include "engine/services/ConsentService.h"
#include "engine/services/Services.h"
#include "engine/storage/Settings.h"

void GDPRAndATT::Start() {
    if (firstLoadOption == FirstLoadOption::ATT) {
        gw::Log::error("Select GDPR option as you are on android (ATT is for IOS only)");
        InitializeATT([this] { OnATTConsentGiven(); });
    } else {
        StartCoroutine(WaitForGDPRConsent([this] { OnGDPRConsentGiven(); }));
    }
    // Runs beside the consent flow and may win: if the player takes 10 s to answer, the ads start
    // at about 3 s and the later DelayCall finds the work done.
    if (!use_AdsFlowControl) StartCoroutine(DelayCall(3));
}

// The callback runs only when consent is already stored; otherwise the popup path continues
// through OnGDPRConsentGiven instead.
void GDPRAndATT::InitializeGDPR(std::function<void()> completeMethod) {
    StartCoroutine(WaitForGDPRConsent(std::move(completeMethod)));
}

bool GDPRAndATT::CheckGDPRConsent() const { return gw::Settings::GetInt(kConsentKey, 0) == 1; }

void GDPRAndATT::SetGDPRConsent(bool accept) {
    gw::Settings::SetInt(kConsentKey, accept ? 1 : 0);
    OnGDPRConsentGiven();
}

void GDPRAndATT::InitializeATT(std::function<void()>) {}

void GDPRAndATT::RequestATTTrackingAuthorization(std::function<void()>) {}

// Complete is taken by value so that the coroutine still owns it after the one-frame wait.
gw::Routine GDPRAndATT::WaitForGDPRConsent(std::function<void()> Complete) {
    co_await gw::NextFrame{};
    if (CheckGDPRConsent())
        Complete();
    else
        ShowGDPRConsentPopup();
}

void GDPRAndATT::ShowGDPRConsentPopup() {
    gw::Services* services = gw::Services::current();
    if (!services) {
        // A non-empty text takes the error path, so the flow ends here with no consent stored.
        OnGDPRConsentInfoUpdated("Consent: no consent service is running");
        return;
    }
    gw::ConsentRequestParameters parameters;
    parameters.debugGeography = gw::ConsentDebugGeography::EEA;
    parameters.testDeviceHashedIds = {"TEST-DEVICE-HASHED-ID"};
    // The answer comes frames later; a consent step removed meanwhile hears nothing.
    gw::Ref<GDPRAndATT> self(this);
    services->consent().requestConsentInfoUpdate(std::move(parameters))->then([self](const gw::ServiceTask& task) {
        if (GDPRAndATT* me = self.get()) me->OnGDPRConsentInfoUpdated(task.error());
    });
}

void GDPRAndATT::OnGDPRConsentInfoUpdated(const std::string& consentError) {
    // An empty error text means success. On an error nothing is stored, so the next start asks
    // again.
    if (!consentError.empty()) {
        gw::Log::error(consentError);
        return;
    }
    gw::Services* services = gw::Services::current();
    if (!services) return;
    gw::Ref<GDPRAndATT> self(this);
    services->consent().loadAndShowConsentFormIfRequired()->then([self](const gw::ServiceTask& task) {
        GDPRAndATT* me = self.get();
        if (!me) return;
        if (task.failed())
            gw::Log::error(task.error());
        else
            me->SetGDPRConsent(true);
    });
}

void GDPRAndATT::OnGDPRConsentGiven() {
    gw::Log::info("GDPR Consent Provided");
    if (firstLoadOption == FirstLoadOption::GDPR)
        RequestATTTrackingAuthorization([this] { OnATTConsentGiven(); });
    else
        gw::Log::info("Done Consent");
    // Started outside the branches because the authorisation request above never calls back;
    // waiting for it would leave the ads unstarted.
    StartCoroutine(DelayCall(1));
}

void GDPRAndATT::OnATTConsentGiven() {
    gw::Log::info("ATT Consent Provided");
    if (firstLoadOption == FirstLoadOption::ATT)
        StartCoroutine(WaitForGDPRConsent([this] { OnGDPRConsentGiven(); }));
    else
        gw::Log::info("Done Consent");
    StartCoroutine(DelayCall(1));
}

gw::Routine GDPRAndATT::DelayCall(float timeToDelay) {
    co_await gw::WaitForSeconds{timeToDelay};
    // Checked after the wait, not before, because several timers can be pending at once.
    if (isInitializationDone) co_return;
    isInitializationDone = true;
    InitializeAdvertiser();
}

void GDPRAndATT::InitializeAdvertiser() {
    gw::Log::info("Initializing Advertiser...");
    if (AD_Wrapper* ads = AD_Wrapper::instance.get()) ads->InitializeADS();
}
