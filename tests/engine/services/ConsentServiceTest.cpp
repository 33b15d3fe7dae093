/*
 * Takes the consent flow from the information request to the stored choice. A request settles the
 * status, the form is shown if that status is Required, and a tap on one of its buttons stores the
 * choice, completes the form's task and decides whether ads may be personalised. Calls return
 * tasks that finish over engine frames, so the tests step frames with run or with tap. A choice
 * lives in Settings and outlasts an engine, so tests with several cases reset it before each
 * install.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/services/ConsentForm.h"
#include "engine/services/ConsentService.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/services/ServicesFixture.h"

namespace gw {
namespace {

using Geo = ConsentDebugGeography;

struct ConsentTest : test::ServicesFixture {
    ConsentService& consent() { return services->consent(); }

    // Asks for the consent information and steps frames until the answer is there. It does not
    // check whether the task failed, so the offline test can use it too.
    ServiceTaskPtr update(Geo requested = Geo::EEA) {
        auto task = consent().requestConsentInfoUpdate({requested, {"TEST-DEVICE-HASHED-ID"}});
        EXPECT_FALSE(task->isDone());
        EXPECT_TRUE(run(task));
        return task;
    }
    // Taps the form's control by its path under the form.
    void tapForm(const std::string& path) {
        GameObject* go = GameObject::Find("ConsentForm/Panel/" + path);
        // A failed ASSERT leaves just this helper, not the calling test, which goes on to its next
        // tap.
        ASSERT_TRUE(go && go->activeInHierarchy()) << path;
        tap(go->GetComponent<RectTransform>()->screenCenter());
    }
};

TEST_F(ConsentTest, consent_is_required_only_without_a_stored_choice_and_outside_a_known_non_eea_region) {
    struct Case {
        const char* what;
        std::string configured;  // services.toml's debug geography
        Geo requested;
        const char* stored;
        ConsentStatus expect;
    } cases[] = {
        {"first start, the request says EEA", "", Geo::EEA, nullptr, ConsentStatus::Required},
        {"the table's EEA rules over the request", "EEA", Geo::NotEEA, nullptr, ConsentStatus::Required},
        {"the table's not_EEA rules over the request", "not_EEA", Geo::EEA, nullptr, ConsentStatus::NotRequired},
        {"no geography is asked as the EEA is", "", Geo::Disabled, nullptr, ConsentStatus::Required},
        {"a stored choice", "EEA", Geo::EEA, "none", ConsentStatus::Obtained},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written before install, so that neither the new service nor its request meets the choice
        // of the previous case.
        Settings::SetString(ConsentService::kChoiceKey, c.stored ? c.stored : "");
        install({"", "", c.configured});
        auto task = update(c.requested);
        EXPECT_FALSE(task->failed()) << task->error();
        EXPECT_EQ(consent().status(), c.expect);
        auto form = consent().loadAndShowConsentFormIfRequired();
        // A required form waits for a tap, so its task is not run to the end here; the next
        // install replaces the engine that holds it.
        EXPECT_EQ(consent().form() != nullptr, c.expect == ConsentStatus::Required);
        if (c.expect != ConsentStatus::Required) {
            EXPECT_FALSE(form->isDone());  // completes in a frame, form or not
            ASSERT_TRUE(run(form));
            EXPECT_FALSE(form->failed());
        }
    }
}

TEST_F(ConsentTest, offline_the_update_fails_and_no_form_is_shown) {
    // The fixture's destructor makes the network reachable again for later tests.
    Reachability::setReachable(false);
    auto task = update();
    EXPECT_TRUE(task->failed());
    EXPECT_NE(task->error().find("no network"), std::string::npos) << task->error();
    // The failed update leaves the status Unknown, and asking for the form then fails too instead
    // of taking consent as given or as not needed.
    EXPECT_EQ(consent().status(), ConsentStatus::Unknown);
    auto form = consent().loadAndShowConsentFormIfRequired();
    ASSERT_TRUE(run(form));
    EXPECT_TRUE(form->failed());
    EXPECT_EQ(consent().form(), nullptr);
}

TEST_F(ConsentTest, the_forms_buttons_store_the_choice_and_say_whether_ads_may_be_personalised) {
    // The third case shows that a switch set before going back is still set when the options page
    // is opened again. In the fourth, two taps on the same switch cancel out and leave analytics
    // alone.
    struct Case {
        const char* what;
        std::vector<std::string> taps;
        const char* stored;
        bool personalised;
    } cases[] = {
        {"consent", {"ConsentMainPage/Btn_Consent"}, "all", true},
        {"do not consent", {"ConsentMainPage/Btn_DoNotConsent"}, "none", false},
        {"manage: personalised ads only, after a look back",
         {"ConsentMainPage/Btn_ManageOptions", "ConsentOptionsPage/Purpose_personalised_ads", "ConsentOptionsPage/Btn_Back",
          "ConsentMainPage/Btn_ManageOptions", "ConsentOptionsPage/Btn_Confirm"},
         "personalised_ads", true},
        {"manage: analytics, then personalised ads on and off again",
         {"ConsentMainPage/Btn_ManageOptions", "ConsentOptionsPage/Purpose_analytics", "ConsentOptionsPage/Purpose_personalised_ads",
          "ConsentOptionsPage/Purpose_personalised_ads", "ConsentOptionsPage/Btn_Confirm"},
         "analytics", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::SetString(ConsentService::kChoiceKey, "");
        install({"", "", "EEA"});
        // A control of the scene under the form, at the spot of its buttons.
        RectTransform* sceneCanvas = RectTransform::Create("SceneCanvas");
        sceneCanvas->gameObject()->AddComponent<Canvas>();
        sceneCanvas->gameObject()->AddComponent<GraphicRaycaster>();
        // Canvas, image and button cover the whole screen, so a tap that went through the form
        // would be counted in underClicks.
        sceneCanvas->stretchToParent();
        RectTransform* under = RectTransform::Create("Under", sceneCanvas->gameObject());
        under->stretchToParent();
        under->gameObject()->AddComponent<Image>();
        int underClicks = 0;
        under->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++underClicks; });
        std::vector<bool> heard;
        // Subscribed before the update, so a change raised at any step of the flow is recorded.
        consent().personalisationChanged.subscribe([&](bool on) { heard.push_back(on); });

        update();
        auto form = consent().loadAndShowConsentFormIfRequired();
        // The form exists as soon as the call returns, as the first test shows; this frame runs
        // the interface once before the taps look up screen positions.
        engine->frame();
        ASSERT_NE(consent().form(), nullptr);
        for (const std::string& t : c.taps) tapForm(t);
        // Needs no run: the two frames of the last tap have completed the task.
        EXPECT_TRUE(form->isDone());
        EXPECT_FALSE(form->failed()) << form->error();
        EXPECT_EQ(Settings::GetString(ConsentService::kChoiceKey, "?"), c.stored);
        EXPECT_EQ(consent().status(), ConsentStatus::Obtained);
        EXPECT_EQ(consent().canPersonaliseAds(), c.personalised);
        // Personalisation starts off, so consent raises one change to true, while a refusal
        // changes nothing and raises nothing.
        EXPECT_EQ(heard, c.personalised ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(underClicks, 0);
        engine->frame();
        EXPECT_EQ(GameObject::Find("ConsentForm"), nullptr);
    }
}

TEST_F(ConsentTest, a_form_removed_without_a_choice_fails_its_task_and_stores_nothing) {
    update();
    auto form = consent().loadAndShowConsentFormIfRequired();
    engine->frame();
    ASSERT_NE(consent().form(), nullptr);
    // Takes the form away without a tap, as a scene change might. The task has to end in failure,
    // or its caller would wait for ever, and the status stays Required so that the question can be
    // put again.
    Object::Destroy(consent().form()->gameObject());
    engine->frame();
    EXPECT_TRUE(form->failed());
    EXPECT_FALSE(Settings::HasKey(ConsentService::kChoiceKey));
    EXPECT_EQ(consent().status(), ConsentStatus::Required);
}

}  // namespace
}  // namespace gw
