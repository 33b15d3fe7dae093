/*
 * Checks how fetched switches are laid over the values a scene gives the handler. A local test
 * server answers the configuration request, the fixture installs services pointing at it, and a
 * handler is placed and run frame by frame until it reports itself initialized. Fields and
 * accessors are then compared with the scene values plus the changes a case expects. Further tests
 * cover a start without a network, a duplicate handler and one removed before its fetch ends. The
 * server's answer has to be set before the handler is placed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/core/Core.h"
#include "game/ads/RemoteConfigHandler.h"
#include "tests/content/promo/PromoServer.h"
#include "tests/engine/services/ServicesFixture.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kPath = "/gravewake/remote-config.json";

// Ties a fetched key to the field it sets and the accessor that reports it, through member
// pointers, so that one loop can cover the whole table. Key and field may differ in spelling, as
// MrecAd and MRECAd do.
struct Switch {
    const char* key;  // as fetched
    bool RemoteConfigHandler::*field;
    bool (RemoteConfigHandler::*accessor)() const;
};
const Switch kSwitches[] = {
    {"BannerAd", &RemoteConfigHandler::BannerAd, &RemoteConfigHandler::CanShowBannerAd},
    {"InterstitialAd", &RemoteConfigHandler::InterstitialAd, &RemoteConfigHandler::CanShowInterstitialAd},
    {"InterstitialAd_Short", &RemoteConfigHandler::InterstitialAd_Short, &RemoteConfigHandler::CanShowInterstitialAd_Short},
    {"RewardedAd", &RemoteConfigHandler::RewardedAd, &RemoteConfigHandler::CanShowRewardedAd},
    {"RewardedInterstitialAd", &RemoteConfigHandler::RewardedInterstitialAd,
     &RemoteConfigHandler::CanShowRewardedInterstitialAd},
    {"AppOpenAd", &RemoteConfigHandler::AppOpenAd, &RemoteConfigHandler::CanShowAppOpenAd},
    {"MrecAd", &RemoteConfigHandler::MRECAd, &RemoteConfigHandler::CanShowMRECAd},
    {"HeavyAds", &RemoteConfigHandler::HeavyAds, &RemoteConfigHandler::CanShowHeavyAds},
};
// Scene values mixed, so a switch reset to a default shows.
bool sceneValue(size_t i) { return i != 3 && i != 5 && i != 7; }

struct RemoteConfigHandlerTest : gw::test::ServicesFixture {
    // Members are built in the order they stand here: the server needs ca, and caFile needs dir.
    gw::test::TempDir dir;
    gw::test::TestCa ca{"Gravewake Test CA"};
    gw::test::PromoServer server{ca};
    std::string caFile = (dir.path() / "ca.pem").string();

    RemoteConfigHandlerTest() {
        // Written before install, which is handed the file's path.
        ca.writePem(caFile);
        install({server.host() + kPath, caFile, "", "analytics.jsonl"});
    }

    // The handler as a scene holds it: built inactive with its scene values, then started.
    RemoteConfigHandler* place(bool testMode) {
        gw::GameObject* go = gw::GameObject::Create("RemoteConfig");
        go->SetActive(false);
        auto* h = go->AddComponent<RemoteConfigHandler>();
        for (size_t i = 0; i < std::size(kSwitches); ++i) h->*kSwitches[i].field = sceneValue(i);
        h->isTestMode = testMode;
        go->SetActive(true);
        return h;
    }
    // Gives up silently at the frame limit, so a caller has to check its condition afterwards. The
    // sleep gives the exchange with the server real time to proceed. A condition that stays false
    // simply runs the given number of frames.
    void runUntil(const std::function<bool()>& done, int frames = 5000) {
        for (int i = 0; i < frames && !done(); ++i) {
            engine->frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(RemoteConfigHandlerTest, fetched_keys_override_the_scene_values_they_name_and_no_others) {
    struct Case {
        const char* what;
        const char* body;
        bool testMode;
        std::map<std::string, bool> expect;  // switches not at their scene values
    } cases[] = {
        {"full document, every switch flipped",
         R"({"BannerAd": false, "InterstitialAd": false, "InterstitialAd_Short": false, "RewardedAd": true,
             "RewardedInterstitialAd": false, "AppOpenAd": true, "MrecAd": false, "HeavyAds": true})",
         false,
         {{"BannerAd", false}, {"InterstitialAd", false}, {"InterstitialAd_Short", false}, {"RewardedAd", true},
          {"RewardedInterstitialAd", false}, {"AppOpenAd", true}, {"MrecAd", false}, {"HeavyAds", true}}},
        {"test mode ignores the remote values", R"({"BannerAd": false, "RewardedAd": true})", true, {}},
        {"the field's name is not the key", R"({"MRECAd": false})", false, {}},
        {"the key in its own spelling", R"({"MrecAd": false})", false, {{"MrecAd", false}}},
        {"partial configuration", R"({"InterstitialAd": false})", false, {{"InterstitialAd", false}}},
        {"a key holding no boolean reads false", R"({"BannerAd": "yes", "InterstitialAd": 1})", false,
         {{"BannerAd", false}, {"InterstitialAd", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Installed again for each case, so that the sign-in and fetched values of the last one do
        // not carry over.
        install({server.host() + kPath, caFile, "", "analytics.jsonl"});
        server.answer(kPath, {200, c.body, "application/json"});
        RemoteConfigHandler* h = place(c.testMode);
        // A second handler removes itself, so this also shows that the last case's handler is
        // gone.
        EXPECT_EQ(RemoteConfigHandler::Instance.get(), h);
        runUntil([&] { return h->isInitialized; });
        ASSERT_TRUE(h->isInitialized);
        EXPECT_TRUE(services->remoteConfig().isSignedIn());
        for (size_t i = 0; i < std::size(kSwitches); ++i) {
            const auto it = c.expect.find(kSwitches[i].key);
            // A switch missing from expect must keep its scene value. In test mode RewardedAd, at
            // index 3, therefore stays false although the body says true.
            const bool want = it == c.expect.end() ? sceneValue(i) : it->second;
            EXPECT_EQ(h->*kSwitches[i].field, want) << kSwitches[i].key;
            EXPECT_EQ((h->*kSwitches[i].accessor)(), want) << kSwitches[i].key;
        }
    }
}

TEST_F(RemoteConfigHandlerTest, without_a_network_the_scene_values_stay_for_the_whole_run) {
    // BannerAd is true in the scene, so a fetch would show there; InterstitialAd is true in both
    // and would not.
    server.answer(kPath, {200, R"({"BannerAd": false, "InterstitialAd": true})", "application/json"});
    gw::Reachability::setReachable(false);
    gw::Log::clearCaptured();
    RemoteConfigHandler* h = place(false);
    runUntil([] { return false; }, 120);
    gw::Reachability::setReachable(true);  // the network coming back later brings no refetch
    runUntil([] { return false; }, 120);
    EXPECT_FALSE(h->isInitialized);
    EXPECT_TRUE(gw::Log::capturedContains("No network connection"));
    EXPECT_EQ(server.hits(kPath), 0);
    for (size_t i = 0; i < std::size(kSwitches); ++i) EXPECT_EQ(h->*kSwitches[i].field, sceneValue(i)) << kSwitches[i].key;
}

TEST_F(RemoteConfigHandlerTest, a_second_handler_removes_itself_and_a_removed_one_hears_no_fetch) {
    server.answer(kPath, {200, R"({"BannerAd": false})", "application/json"});
    RemoteConfigHandler* first = place(false);
    // Held as a Ref because the object goes away in the next frame, after which a plain pointer
    // could not be tested.
    gw::Ref<gw::GameObject> second(place(false)->gameObject());
    engine->frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(RemoteConfigHandler::Instance.get(), first);
    runUntil([&] { return first->isInitialized; });
    EXPECT_FALSE(first->BannerAd);

    // A handler removed before its fetch ends is left out of the fetch's event.
    install({server.host() + kPath, caFile, "", "analytics.jsonl"});
    RemoteConfigHandler* gone = place(false);
    // Stops at sign-in and does not wait for isInitialized, so the removal can come ahead of the
    // fetch's result.
    runUntil([&] { return services->remoteConfig().isSignedIn(); });
    gw::Object::Destroy(gone->gameObject());
    // The test starts a fetch of its own and runs it to the end with the handler gone: it must
    // still succeed, and Instance must stay empty.
    auto fetch = services->remoteConfig().fetchConfigs({}, {});
    ASSERT_TRUE(run(fetch));
    EXPECT_FALSE(fetch->failed()) << fetch->error();
    EXPECT_FALSE(RemoteConfigHandler::Instance);
}

}  // namespace
