#pragma once

#include <functional>
#include <string>

#include "engine/core/Core.h"

// Decides when the ad SDK may start: after the privacy consent flow has
// completed once on this device, or, without flow control, 3 s after
// start-up whatever the flow does. The tracking-authorisation steps belong to
// platforms that ask for it and do nothing here.
class GDPRAndATT : public gw::Behaviour {
    GW_COMPONENT(GDPRAndATT, gw::Behaviour)
public:
    enum class FirstLoadOption { GDPR = 0, ATT = 1 };
    static constexpr const char* kConsentKey = "GDPRConsent";

    bool use_AdsFlowControl = true;
    FirstLoadOption firstLoadOption = FirstLoadOption::GDPR;
    bool isInitializationDone = false;

    void Start() override;

    void InitializeGDPR(std::function<void()> completeMethod);
    bool CheckGDPRConsent() const;
    void SetGDPRConsent(bool accept);
    // No tracking authorisation on this platform: neither ever calls back.
    void InitializeATT(std::function<void()> completeMethod);
    void RequestATTTrackingAuthorization(std::function<void()> completeMethod);

private:
    gw::Routine WaitForGDPRConsent(std::function<void()> Complete);
    void ShowGDPRConsentPopup();
    void OnGDPRConsentInfoUpdated(const std::string& consentError);
    void OnGDPRConsentGiven();
    void OnATTConsentGiven();
    gw::Routine DelayCall(float timeToDelay);
    void InitializeAdvertiser();
};
