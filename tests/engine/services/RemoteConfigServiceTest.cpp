/*
 * Runs the remote configuration client against a local HTTPS server whose certificate comes from a
 * test authority. Three tasks must run in order, initialise, sign in and fetch, and each finishes
 * over engine frames. A successful fetch fills appConfig and raises fetchCompleted; a failed one
 * logs its error, raises nothing and sets no key. The player id is kept in Settings and so
 * outlasts the engine, which the tests replace through install to get a new start.
 */
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/storage/Settings.h"
#include "tests/content/promo/PromoServer.h"
#include "tests/engine/services/ServicesFixture.h"
#include "tests/support/TempDir.h"

namespace gw {
namespace {

constexpr const char* kPath = "/gravewake/remote-config.json";
// The fetch test probes this whole list for each document, so a key that the document does not
// hold must be shown to be absent.
const char* const kKeys[] = {"BannerAd", "InterstitialAd", "InterstitialAd_Short", "RewardedAd",
                             "RewardedInterstitialAd", "AppOpenAd", "MrecAd", "HeavyAds"};

struct RemoteConfigTest : test::ServicesFixture {
    // The order of these members matters: the server is built from the authority, and the path of
    // its certificate file from the folder.
    test::TempDir dir;
    test::TestCa ca{"Gravewake Test CA"};
    test::PromoServer server{ca};
    std::string caFile = (dir.path() / "ca.pem").string();

    // The base class has already installed an engine with an empty configuration. Once the
    // certificate file is written, this second install replaces it with one that knows the server.
    RemoteConfigTest() {
        ca.writePem(caFile);
        install({server.host() + kPath, caFile, "", "analytics.jsonl"});
    }
    // Looked up on each call, because install replaces the services and a kept reference would
    // dangle.
    RemoteConfigService& rc() { return services->remoteConfig(); }

    // The start-up steps as the game takes them: initialise, sign in, fetch.
    ServiceTaskPtr signInAndFetch() {
        EXPECT_TRUE(run(rc().initialize()));
        auto signIn = rc().signInAnonymously();
        EXPECT_TRUE(run(signIn));
        EXPECT_FALSE(signIn->failed()) << signIn->error();
        auto fetch = rc().fetchConfigs({}, {});
        EXPECT_FALSE(fetch->isDone());  // never inside the call
        EXPECT_TRUE(run(fetch));
        return fetch;
    }
};

TEST_F(RemoteConfigTest, the_anonymous_player_id_is_made_once_and_kept_across_starts) {
    EXPECT_EQ(rc().state(), ServicesInitializationState::Uninitialized);
    auto init = rc().initialize();
    // The state changes inside the call, before any frame; Initialized comes when the task
    // completes.
    EXPECT_EQ(rc().state(), ServicesInitializationState::Initializing);
    ASSERT_TRUE(run(init));
    EXPECT_EQ(rc().state(), ServicesInitializationState::Initialized);
    ASSERT_TRUE(run(rc().signInAnonymously()));
    EXPECT_TRUE(rc().isSignedIn());
    const std::string id = rc().playerId();
    // The form of a random (version 4) UUID: the third group starts with 4 and the fourth with 8,
    // 9, a or b.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << id;
    EXPECT_EQ(Settings::GetString(RemoteConfigService::kPlayerIdKey, ""), id);

    install({});  // the next start
    ASSERT_TRUE(run(rc().initialize()));
    ASSERT_TRUE(run(rc().signInAnonymously()));
    EXPECT_EQ(rc().playerId(), id);
    // Two new ids differ, so the equal id after the second start must have come from storage.
    EXPECT_NE(RemoteConfigService::newPlayerId(), RemoteConfigService::newPlayerId());
}

TEST_F(RemoteConfigTest, sign_in_before_initialising_and_fetch_before_sign_in_fail) {
    // Nothing has been initialised, so the sign-in fails, and the fetch fails for want of a
    // sign-in. The server's count of 0 shows that no request was sent.
    auto signIn = rc().signInAnonymously();
    ASSERT_TRUE(run(signIn));
    EXPECT_TRUE(signIn->failed());
    EXPECT_FALSE(rc().isSignedIn());
    auto fetch = rc().fetchConfigs({}, {});
    ASSERT_TRUE(run(fetch));
    EXPECT_TRUE(fetch->failed());
    EXPECT_EQ(server.hits(kPath), 0);
}

TEST_F(RemoteConfigTest, fetched_documents_set_the_keys_they_hold_and_no_others) {
    struct Case {
        const char* what;
        std::string body;
        std::map<std::string, std::optional<bool>> expect;  // the keys then held; empty: held, not a boolean
    } cases[] = {
        {"full", R"({"BannerAd": false, "InterstitialAd": true, "InterstitialAd_Short": false, "RewardedAd": true,
                     "RewardedInterstitialAd": false, "AppOpenAd": true, "MrecAd": false, "HeavyAds": true})",
         {{"BannerAd", false}, {"InterstitialAd", true}, {"InterstitialAd_Short", false}, {"RewardedAd", true},
          {"RewardedInterstitialAd", false}, {"AppOpenAd", true}, {"MrecAd", false}, {"HeavyAds", true}}},
        {"partial", R"({"InterstitialAd": false})", {{"InterstitialAd", false}}},
        {"field name in place of the key", R"({"MRECAd": true})", {}},
        {"not a boolean", R"({"BannerAd": "yes"})", {{"BannerAd", std::nullopt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each document, so that keys set by the previous one cannot answer for
        // this one.
        install({server.host() + kPath, caFile, "", "analytics.jsonl"});
        server.answer(kPath, {200, c.body, "application/json"});
        std::thread::id raisedOn;
        int raised = 0;
        rc().fetchCompleted.subscribe([&](const RemoteConfigResponse&) {
            ++raised;
            raisedOn = std::this_thread::get_id();
        });
        auto fetch = signInAndFetch();
        EXPECT_FALSE(fetch->failed()) << fetch->error();
        EXPECT_EQ(raised, 1);
        // The callback has to arrive on the thread that steps the frames, as subscribers such as
        // this one change their data without a lock.
        EXPECT_EQ(raisedOn, std::this_thread::get_id());
        for (const char* key : kKeys) {
            const auto it = c.expect.find(key);
            EXPECT_EQ(rc().appConfig().HasKey(key), it != c.expect.end()) << key;
            if (it == c.expect.end()) continue;
            // Both fallbacks are tried because one alone could match by chance: "yes" must read as
            // false and then as true.
            for (bool fallback : {false, true})  // a value not a boolean reads as the default asked for
                EXPECT_EQ(rc().appConfig().GetBool(key, fallback), it->second.value_or(fallback)) << key;
        }
    }
}

TEST_F(RemoteConfigTest, a_fetch_that_cannot_read_a_document_fails_with_an_error_and_raises_nothing) {
    const std::string https = server.host() + kPath;
    struct Case {
        const char* what;
        std::string url, ca;
        std::function<void()> setUp;
        // Whether the request gets far enough for the server to count it.
        bool reachesServer;
    } cases[] = {
        {"no network", https, caFile, [] { Reachability::setReachable(false); }, false},
        {"plain http refused", "http://127.0.0.1:1" + std::string(kPath), caFile, [] {}, false},
        {"unknown certificate authority", https, "", [] {}, false},  // the handshake fails
        {"not found", server.host() + "/missing.json", caFile, [] {}, true},
        {"not JSON", https, caFile, [&] { server.answer(kPath, {200, "BannerAd=false", "text/plain"}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install({c.url, c.ca, "", "analytics.jsonl"});
        // Served before setUp, which may replace it. In the other cases a good document is
        // waiting, so a failure can be put down to the fault under test.
        server.answer(kPath, {200, R"({"BannerAd": false})", "application/json"});
        c.setUp();
        int raised = 0;
        rc().fetchCompleted.subscribe([&](const RemoteConfigResponse&) { ++raised; });
        EXPECT_TRUE(run(rc().initialize()));
        EXPECT_TRUE(run(rc().signInAnonymously()));
        // The server lives through all the cases and its counts add up, so only the difference
        // tells whether this fetch reached it.
        const int hitsBefore = server.hits(kPath) + server.hits("/missing.json");
        Log::clearCaptured();
        auto fetch = rc().fetchConfigs({}, {});
        ASSERT_TRUE(run(fetch));
        EXPECT_TRUE(fetch->failed());
        EXPECT_TRUE(Log::capturedContains(fetch->error()));
        EXPECT_EQ(raised, 0);
        EXPECT_FALSE(rc().appConfig().HasKey("BannerAd"));
        EXPECT_EQ(server.hits(kPath) + server.hits("/missing.json") > hitsBefore, c.reachesServer);
        // Reachability is not part of the engine and install does not reset it, so left off it
        // would also fail the cases that follow.
        Reachability::setReachable(true);
    }
}

}  // namespace
}  // namespace gw
