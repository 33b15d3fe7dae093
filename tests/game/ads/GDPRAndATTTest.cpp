/*
 * Runs the consent step through a table of start-ups and checks when, and whether, the ads start.
 * Each case stores a consent value, sets the network state, places the step and then runs frames
 * while a simulated player answers or closes the form. Times are taken from the log and the engine
 * clock. Consent leads to a start one second later; without flow control the ads also start at 3 s
 * whatever the form's outcome, while with it they wait for consent.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Core.h"
#include "engine/services/ConsentForm.h"
#include "engine/services/ConsentService.h"
#include "engine/storage/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/GDPRAndATT.h"
#include "tests/engine/services/ServicesFixture.h"

namespace {

using Option = GDPRAndATT::FirstLoadOption;
constexpr const char* kAdsStart = "Initializing Advertiser...";
constexpr const char* kAttError = "Select GDPR option as you are on android (ATT is for IOS only)";

enum class Player { None, Consents, ClosesForm };

struct GDPRAndATTTest : gw::test::ServicesFixture {
    // Counts lines equal to the whole text, so a repeated start of the ads is seen and not only
    // its presence.
    static int logged(const std::string& text) {
        int n = 0;
        for (const auto& l : gw::Log::captured()) n += l.text == text;
        return n;
    }
    // The consent step as the start-up scene holds it: built inactive with its scene values, then started.
    GDPRAndATT* place(Option option, bool flowControl) {
        gw::GameObject* go = gw::GameObject::Create("GDPRAndATT");
        go->SetActive(false);
        auto* c = go->AddComponent<GDPRAndATT>();
        c->firstLoadOption = option;
        c->use_AdsFlowControl = flowControl;
        go->SetActive(true);
        return c;
    }
};

TEST_F(GDPRAndATTTest, ads_start_once_on_the_timeline_of_the_consent_flow) {
    struct Case {
        const char* what;
        Option option;
        bool flowControl;
        int stored;        // "GDPRConsent" at start-up
        bool online;
        Player player;
        float playerAt;    // when the player answers the form
        std::optional<float> adsAt;  // seconds after start-up; none: not in this run
        const char* error;           // logged as an error
        int storedAfter;
        bool informed;               // the consent information was updated
    } cases[] = {
        {"stored consent, flow control", Option::GDPR, true, 1, true, Player::None, 0, 1.f, nullptr, 1, false},
        {"stored consent, both delayed calls end", Option::GDPR, false, 1, true, Player::None, 0, 1.f, nullptr, 1, false},
        {"first start, flow control, form answered", Option::GDPR, true, 0, true, Player::Consents, 0.5f, 1.5f, nullptr, 1, true},
        {"first start, form answered before 3 s", Option::GDPR, false, 0, true, Player::Consents, 0.5f, 1.5f, nullptr, 1, true},
        {"first start, form answered after 3 s", Option::GDPR, false, 0, true, Player::Consents, 4.f, 3.f, nullptr, 1, true},
        {"first start offline, flow control", Option::GDPR, true, 0, false, Player::None, 0, std::nullopt,
         "Consent information update failed: no network connection", 0, false},
        {"first start offline", Option::GDPR, false, 0, false, Player::None, 0, 3.f,
         "Consent information update failed: no network connection", 0, false},
        {"form closed without a choice, flow control", Option::GDPR, true, 0, true, Player::ClosesForm, 0.5f, std::nullopt,
         "Consent form closed without a choice", 0, true},
        {"form closed without a choice", Option::GDPR, false, 0, true, Player::ClosesForm, 0.5f, 3.f,
         "Consent form closed without a choice", 0, true},
        {"tracking first", Option::ATT, false, 0, true, Player::None, 0, 3.f, kAttError, 0, false},
        {"tracking first, flow control", Option::ATT, true, 0, true, Player::None, 0, std::nullopt, kAttError, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case that ends in consent leaves 1 stored, so each one writes its starting value
        // before the step is placed.
        gw::Settings::SetInt(GDPRAndATT::kConsentKey, c.stored);
        gw::Settings::SetString(gw::ConsentService::kChoiceKey, "");
        install({});
        gw::Reachability::setReachable(c.online);
        gw::Log::clearCaptured();
        GDPRAndATT* step = place(c.option, c.flowControl);

        std::optional<float> adsAt, providedAt, answeredAt;
        // Relies on install having set the clock back, as every case is timed from zero. Running
        // to 6.5 s leaves room after the latest answer, at 4 s, for a second start of the ads to
        // show.
        while (gw::Time::time() < 6.5f) {
            engine->frame();
            const float now = gw::Time::time();
            if (!adsAt && logged(kAdsStart) > 0) adsAt = now;
            if (!providedAt && logged("GDPR Consent Provided") > 0) providedAt = now;
            gw::ConsentForm* form = services->consent().form();
            // The empty answeredAt keeps the player to a single action, in the first frame at or
            // after playerAt that finds a form open.
            if (form && !answeredAt && now >= c.playerAt) {
                if (c.player == Player::Consents)
                    tap(gw::GameObject::Find("ConsentForm/Panel/ConsentMainPage/Btn_Consent")->GetComponent<gw::RectTransform>()->screenCenter());
                if (c.player == Player::ClosesForm) gw::Object::Destroy(form->gameObject());
                // Read again after the action, so that time the tap itself takes is not charged to
                // the one-second wait checked below.
                answeredAt = gw::Time::time();
            }
        }
        const float fps = 1.f / 60;
        // An answer ahead of the 3 s call decides the time: 0.5 s gives about 1.5 s. An answer at
        // 4 s comes too late to matter, so that case expects 3 s and takes the fixed comparison.
        // Three frames, 0.05 s, are allowed either way.
        if (c.player == Player::Consents && c.adsAt && *c.adsAt != 3.f) {
            ASSERT_TRUE(answeredAt);
            EXPECT_NEAR(*adsAt, *answeredAt + 1.f, 3 * fps);
        } else if (c.adsAt) {
            ASSERT_TRUE(adsAt);
            EXPECT_NEAR(*adsAt, *c.adsAt, 3 * fps);
        }
        // One start even where two delayed calls come due, and none where flow control waits for a
        // consent that does not arrive.
        EXPECT_EQ(logged(kAdsStart), c.adsAt ? 1 : 0);
        EXPECT_EQ(step->isInitializationDone, c.adsAt.has_value());
        if (c.stored == 1) {  // the one-frame check passes at once
            ASSERT_TRUE(providedAt);
            EXPECT_LE(*providedAt, 2 * fps);
        }
        EXPECT_EQ(providedAt.has_value(), c.storedAfter == 1);
        if (c.error) EXPECT_TRUE(gw::Log::capturedContains(c.error)) << c.error;
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(gw::Settings::GetInt(GDPRAndATT::kConsentKey, -1), c.storedAfter);
        EXPECT_EQ(services->consent().status() != gw::ConsentStatus::Unknown, c.informed);
        EXPECT_EQ(services->consent().form(), nullptr);
    }
}

}  // namespace
