/*
 * Runs whole launches of the game against a loopback HTTPS server and checks what the downloaded
 * common document, menu document and images do to the kit. The fixture holds the certificate
 * authority and the server. A test replaces answers on that server and then builds a Launch, which
 * loads the start-up scene and runs frames until the downloads settle, after which the kit, the
 * reader and the captured log are inspected. The server's answers last for the whole test, so
 * loops over cases set the ones they depend on anew before each launch. Log captures are cleared
 * before a launch where a message from an earlier case could satisfy the check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "content/Content.h"
#include "content/PromoTable.h"
#include "engine/core/Core.h"
#include "engine/device/Reachability.h"
#include "engine/graphics/Texture.h"
#include "engine/net/NetworkSystem.h"
#include "game/promo/xml/XMLReader.h"
#include "tests/content/promo/PromoServer.h"
#include "tests/support/TempDir.h"

using namespace gw;
using namespace gw::content;
using gw::test::Answer;
using gw::test::PromoServer;

namespace {

using Tweak = std::function<void(AdManager&, XMLReader&)>;

// One launch of the game: the start-up scene builds the kit (orchestrator and
// reader) from the shipped promo.toml with its hosts pointed at `host`, as
// --promo-host and --promo-ca do, and real frames run until every download
// has come back. `tweak` runs once the kit is built, before it starts.
struct Launch {
    // Has to stay the first member: the initialiser of `net` calls into it, and members are built
    // in the order they are declared.
    Engine engine{EngineConfig{.realClock = true}};
    NetworkSystem* net = engine.addSystem<NetworkSystem>();
    AdManager* kit = nullptr;
    XMLReader* reader = nullptr;

    // The host and certificate are set before the scene is loaded, because the kit takes its
    // addresses while it is being built.
    Launch(const std::string& host, const std::string& caFile, const Tweak& tweak = {}) {
        PromoTable::overrideHosts(host);
        PromoTable::trustCertificate(caFile);
        registerAll();
        // The callback catches the moment between the kit being built and its first start, the one
        // point where `tweak` can still alter what the start will do. It captures locals and
        // arguments by reference, so it is unsubscribed as soon as the start-up frame is over.
        auto built = SceneManager::sceneLoaded().subscribe([&](Scene& s, LoadSceneMode) {
            if (s.name() != "Startup") return;
            kit = AdManager::instance.get();
            reader = XMLReader::Instance.get();
            if (tweak && kit && reader) tweak(*kit, *reader);
        });
        SceneManager::LoadScene("Startup");
        engine.frame();
        SceneManager::sceneLoaded().unsubscribe(built);
        EXPECT_TRUE(kit && reader);
        if (!kit || !reader) return;
        // One idle frame is not enough, since a document that has just arrived may ask for its
        // images in a later frame. Five idle frames in a row end the loop, and a pending download
        // sets the count back to 0. The cap of 5000 frames keeps a download that never ends from
        // hanging the test; with 2 ms of sleep in each busy frame it allows at least 10 seconds.
        for (int quiet = 0, i = 0; quiet < 5 && i < 5000; ++i) {
            engine.frame();
            quiet = net->pending() == 0 ? quiet + 1 : 0;
            if (!quiet) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The host, the certificate and the reachability are static state that would carry over into
    // the next launch. The "no network" case turns reachability off and relies on this to turn it
    // on again.
    ~Launch() {
        PromoTable::overrideHosts("");
        PromoTable::trustCertificate("");
        Reachability::setReachable(true);
    }
    const Ad_Configs& c() const { return kit->M_Ad_Configs; }
};

// Replaces the first occurrence of `from`. When the text is not found the test fails and the text
// comes back unchanged, so a case whose edit no longer matches the data file cannot pass unnoticed
// as a test of the plain document.
std::string edited(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Member order matters: the server is built from `ca`, and `caFile` from `dir`. The PEM file is
// written in the constructor, so it exists before a test body can launch.
struct XmlReaderTest : testing::Test {
    gw::test::TempDir dir;
    gw::test::TestCa ca{"Gravewake Test CA"};
    PromoServer server{ca};
    std::string caFile = (dir.path() / "ca.pem").string();
    XmlReaderTest() { ca.writePem(caFile); }

    // Starts from the file on disk every time, so the edits of successive cases do not pile up.
    void serveCommon(const std::string& from, const std::string& to) {
        server.answer(PromoServer::kCommon, {200, edited(server.file("allcomman.xml"), from, to)});
    }
    void serveMenu(const std::string& from, const std::string& to) {
        server.answer(PromoServer::kMenu, {200, edited(server.file("Action.xml"), from, to)});
    }
    // In the loops over cases the launch is destroyed at the end of its round, so one engine is
    // gone before the next is built.
    std::unique_ptr<Launch> launch(const Tweak& tweak = {}) { return std::make_unique<Launch>(server.host(), caFile, tweak); }
};

// The state of a kit to which nothing of the common document was applied. The served file would
// have given a delay of 30, rate levels 3 and 7, rotation 2 and 1, live version 0.2 and three
// image links.
void expectResetValuesHold(const Launch& l) {
    EXPECT_EQ(l.c().AdDelay, 20);
    EXPECT_EQ(l.c().RatingPopInLevels, (std::vector<int>{2, 5}));
    EXPECT_EQ(l.c().RotationAdsList, (std::vector<int>{1, 2}));
    EXPECT_EQ(l.c().LiveVersion, "-1");
    EXPECT_TRUE(l.c().MgImgLinkList.empty());
}

// Uses both documents as they are on disk. In the loop, `tile + 5` skips "/img/" and leaves the
// file name, and the 150 ms delay holds each request open long enough for mostAtOnce to see an
// overlap.
TEST_F(XmlReaderTest, both_documents_retune_the_kit_and_bring_their_images) {
    // Slow tiles, so two asked for together would overlap at the server.
    for (const char* tile : {"/img/tile_a.png", "/img/tile_b.png"})
        server.answer(tile, {200, server.file(tile + 5), "image/png", 150});
    auto l = launch();
    const Ad_Configs& c = l->c();
    EXPECT_TRUE(l->reader->IsXmlDataLoaded);
    EXPECT_EQ(c.AdDelay, 30);
    // Follows the new delay of 30; the -20 that the reset derived from its own delay must not
    // survive.
    EXPECT_EQ(c.LastAdShownTime, -30);
    EXPECT_EQ(c.AdStartFromlvl, 2);
    EXPECT_EQ(c.LiveVersion, "0.2");
    EXPECT_EQ(c.RatingPopInLevels, (std::vector<int>{3, 7}));  // the reset's 2 and 5 are gone
    EXPECT_EQ(c.SharingPopInLevels, (std::vector<int>{4, 9}));
    EXPECT_EQ(c.GiftPopInLevels, (std::vector<int>{6, 12}));
    // GiftCoins 100: the stored amounts in front, then 20 draws of 200..1000 in hundreds.
    ASSERT_EQ(c.GiftBoxCoinsList.size(), 23u);
    EXPECT_EQ(std::vector<int>(c.GiftBoxCoinsList.begin(), c.GiftBoxCoinsList.begin() + 3), (std::vector<int>{300, 500, 800}));
    // The draws differ from run to run, so they are checked by range and step: 3 stored amounts
    // and 20 draws fill indexes 0 to 22.
    for (size_t i = 3; i < 23; ++i) {
        EXPECT_TRUE(c.GiftBoxCoinsList[i] >= 200 && c.GiftBoxCoinsList[i] <= 1000 && c.GiftBoxCoinsList[i] % 100 == 0)
            << c.GiftBoxCoinsList[i];
    }
    EXPECT_EQ(c.WatchToUnlockPopList_LC, (std::vector<int>{5, 10}));
    EXPECT_EQ(c.WatchToUnlockPopList_LF, (std::vector<int>{3}));
    EXPECT_EQ(c.RotationAdsList, (std::vector<int>{2, 1}));
    EXPECT_EQ(c.AdPriorityList, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(l->kit->AdIndexAtRAdsList, 0);
    // pages 1_0_0_0_1_1: Launch_Ad, Lvl_Win and Lvl_Fail; from 6 on the reset's off.
    for (size_t k = 0; k < c.M_Ad_ButtonAction.size(); ++k) EXPECT_EQ(c.M_Ad_ButtonAction[k].IsActive, k == 0 || k == 4 || k == 5) << k;
    // Entry 6 is the Pause banner that the reset turned on; it stays on beside entry 0.
    for (size_t k = 0; k < c.M_Ad_BannerAtPage.size(); ++k) EXPECT_EQ(c.M_Ad_BannerAtPage[k].IsActive, k == 0 || k == 6) << k;
    EXPECT_EQ(c.IsRwdAdBreakEnabled, 1);
    EXPECT_EQ(c.IsDebugOn, 0);
    // The menu promotion is on: the reader leaves the menu's opening to the start-up.
    EXPECT_FALSE(Log::capturedContains("xml load handler call menuscene"));
    EXPECT_TRUE(Log::capturedContains("---- liveVersion=0.2::localversion=0.1"));
    EXPECT_TRUE(Log::capturedContains("GiftCoins=100"));
    EXPECT_TRUE(Log::capturedContains("------ Native Ad Activated"));

    // Images 1, 2 and 4 (3 missing): three tiles, the third showing number 4's
    // picture with link 3; it shares tile 1's picture, downloaded once.
    ASSERT_EQ(c.MgImgLinkList.size(), 3u);
    EXPECT_EQ(c.MgImgLinkList[2], server.host() + "/img/tile_a.png");
    ASSERT_EQ(c.MgLinkToList.size(), 3u);
    EXPECT_EQ(c.MgLinkToList[2], "https://play.google.com/store/apps/details?id=com.vellumark.tombdiver");
    ASSERT_EQ(l->kit->MgImgList.size(), 3u);
    for (const auto& t : l->kit->MgImgList) ASSERT_TRUE(t);
    // Compares the texture objects themselves, so an equal picture decoded a second time would
    // fail here.
    EXPECT_EQ(l->kit->MgImgList[2], l->kit->MgImgList[0]);
    EXPECT_NE(l->kit->MgImgList[1], l->kit->MgImgList[0]);
    EXPECT_EQ(server.hits("/img/tile_a.png"), 1);
    EXPECT_EQ(server.mostAtOnce("/img/tile_"), 1);  // one after another
    // Tile 2 has the same picture link as tile 0, so the lookup answers 0. Tile 1 shares its link
    // with no other tile and gets -1.
    EXPECT_EQ(l->reader->IsFoundMGLink(2), 0);
    EXPECT_EQ(l->reader->IsFoundMGLink(1), -1);

    // The game's own entry beats "Landscape"; its PNG and JPEG arrive as textures.
    EXPECT_EQ(c.MenuAdImgLink, server.host() + "/img/menu_ad.png");
    EXPECT_EQ(c.ExitAdLinkTo, "https://play.google.com/store/apps/details?id=com.vellumark.cryptrun");
    ASSERT_TRUE(l->kit->MenuAdTexture);
    EXPECT_EQ(l->kit->MenuAdTexture->width, 64);
    ASSERT_TRUE(l->kit->ExitAdTexture);
    EXPECT_EQ(l->kit->ExitAdTexture->height, 48);
    EXPECT_TRUE(Log::capturedContains("------------- MenuAdDownloaded "));
}

TEST_F(XmlReaderTest, menu_entry_falls_back_to_the_orientation) {
    struct Case {
        bool ownEntry, landscape;
        const char* image;
        const char* log;
    } cases[] = {
        {false, true, "/img/tile_b.png", "---- Loading landscape Node"},
        {false, false, "/img/tile_a.png", "---- Loading Portrait Node"},
        {true, false, "/img/menu_ad.png", nullptr},
    };
    for (const auto& tc : cases) {
        // Renaming the game's entry to another game's hides it from the reader. In the third case
        // the text is replaced with itself, so the entry stays and has to win over Portrait as
        // well.
        serveMenu("<com.vellumark.gravewake", tc.ownEntry ? "<com.vellumark.gravewake" : "<com.vellumark.cryptrun");
        Log::clearCaptured();
        // The flag is changed in the tweak because building the kit from the shipped table sets it
        // to true.
        auto l = launch([&](AdManager& kit, XMLReader&) { kit.b_IslandScape = tc.landscape; });
        EXPECT_EQ(l->c().MenuAdImgLink, server.host() + tc.image) << tc.image;
        if (tc.log) EXPECT_TRUE(Log::capturedContains(tc.log)) << tc.log;
        EXPECT_TRUE(l->kit->MenuAdTexture) << tc.image;
    }
}

TEST_F(XmlReaderTest, a_fault_stops_the_common_document_where_it_stands) {
    // One leading 1 and 64 repeats of "_1" make 65 entries, a well-formed list that is refused for
    // its length.
    const std::string many = [] {
        std::string s = "1";
        for (int i = 0; i < 64; ++i) s += "_1";
        return s;
    }();
    // `fault` is the expected log text, and `check` shows how far reading got: values ahead of the
    // fault are applied, later ones are not. With RateInLvls "3__7", for example, AdDelay is
    // already 30. The number 2147483648 is one more than a 32-bit int can hold.
    struct Case {
        std::string from, to, fault;
        std::function<void(const Launch&)> check;
    } cases[] = {
        // An empty ShareInLvls: the rate levels are in, everything after keeps its reset value.
        {"ShareInLvls=\"4_9\"", "ShareInLvls=\"\"", "attribute \"ShareInLvls\" of \"PopUpLvls\" is \"\", not a valid list",
         [](const Launch& l) {
             EXPECT_EQ(l.c().RatingPopInLevels, (std::vector<int>{3, 7}));
             EXPECT_EQ(l.c().SharingPopInLevels, (std::vector<int>{500}));
             EXPECT_EQ(l.c().RotationAdsList, (std::vector<int>{1, 2}));
             EXPECT_FALSE(l.c().M_Ad_ButtonAction[0].IsActive);
             EXPECT_TRUE(l.c().MgImgLinkList.empty());
             EXPECT_TRUE(l.kit->MgImgList.empty());
         }},
        {"RateInLvls=\"3_7\"", "RateInLvls=\"" + many + "\"", "not a valid list",
         [](const Launch& l) { EXPECT_EQ(l.c().RatingPopInLevels, (std::vector<int>{2, 5})); }},
        {"Addelay=\"30\"", "Addelay=\"2147483648\"", "is \"2147483648\", not a valid number",
         [](const Launch& l) { EXPECT_EQ(l.c().AdDelay, 20); }},
        {"RateInLvls=\"3_7\"", "RateInLvls=\"3__7\"", "not a valid list",
         [](const Launch& l) { EXPECT_EQ(l.c().AdDelay, 30); }},
        {"pages=\"1_0_0_0_1_1\"", "pages=\"1_0_0_0_1_1_0_0_0_1\"", "has 10 flags for 9 switches",
         [](const Launch& l) {
             // The surplus tenth flag rejects the whole list: even the first switch, whose flag is
             // 1, stays off.
             EXPECT_FALSE(l.c().M_Ad_ButtonAction[0].IsActive);
             EXPECT_EQ(l.c().RotationAdsList, (std::vector<int>{2, 1}));  // applied before AdIn
         }},
        {"<Debug IsOn=\"0\"/>", "", "element \"Debug\" is missing",
         [](const Launch& l) {
             // The unedited document sets this to 0, so 1 is the value from before the download.
             EXPECT_EQ(l.c().IsDebugOn, 1);
             EXPECT_TRUE(l.c().MgImgLinkList.empty());
         }},
        {"GiftCoins=\"100\"", "", "attribute \"GiftCoins\" of \"PopUpLvls\" is missing",
         [](const Launch& l) { EXPECT_EQ(l.c().GiftBoxCoinsList.size(), 3u); }},
    };
    for (const auto& tc : cases) {
        serveCommon(tc.from, tc.to);
        Log::clearCaptured();
        auto l = launch();
        EXPECT_FALSE(l->reader->IsXmlDataLoaded) << tc.to;
        EXPECT_TRUE(Log::capturedContains("The common document stops being read: ")) << tc.to;
        EXPECT_TRUE(Log::capturedContains(tc.fault)) << tc.fault;
        tc.check(*l);
    }
}

TEST_F(XmlReaderTest, oversized_deep_doctype_and_broken_documents_are_refused) {
    // Fifteen nested elements directly under the root reach depth 16, which is still accepted. The
    // case that wraps them in one more <Deep> reaches 17 and is refused.
    const std::string nest16 = [] {
        std::string s;
        for (int i = 0; i < 15; ++i) s += "<Deep>";
        for (int i = 0; i < 15; ++i) s += "</Deep>";
        return s;
    }();
    // The 256 * 1024 dashes alone come to 262144 bytes, so the rest of the document takes the
    // first case over the limit. The last case cuts the text after 300 characters, which leaves
    // its elements unclosed.
    struct Case {
        std::string body;
        const char* why;  // empty: the document is within bounds and read in full
    } cases[] = {
        {edited(server.file("allcomman.xml"), "<GameData>", "<GameData><!--" + std::string(256 * 1024, '-') + "-->"),
         "document is larger than 262144 bytes"},
        {edited(server.file("allcomman.xml"), "<Debug", "<Deep>" + nest16 + "</Deep><Debug"), "elements are nested deeper than 16"},
        {edited(server.file("allcomman.xml"), "<Debug", nest16 + "<Debug"), ""},
        {edited(server.file("allcomman.xml"), "<GameData>", "<!DOCTYPE GameData [<!ENTITY lol \"lol\">]>\n<GameData>"),
         "document type declarations are not accepted"},
        {server.file("allcomman.xml").substr(0, 300), "exception ex="},
    };
    for (const auto& tc : cases) {
        server.answer(PromoServer::kCommon, {200, tc.body});
        Log::clearCaptured();
        auto l = launch();
        const bool refused = *tc.why != 0;
        EXPECT_EQ(l->reader->IsXmlDataLoaded, !refused) << tc.why;
        if (!refused) continue;
        // For the truncated document just the prefix is checked, which leaves the parser's wording
        // open. For the others the reason must follow the prefix directly.
        EXPECT_TRUE(Log::capturedContains(std::string("exception ex=") + (std::string(tc.why) == "exception ex=" ? "" : tc.why))) << tc.why;
        // A refused document leaves the reader without a root, so the refusal is followed by this
        // second message.
        EXPECT_TRUE(Log::capturedContains("root element \"GameData\" is missing")) << tc.why;
        expectResetValuesHold(*l);
    }
    // The menu document is held to the same bounds.
    server.answer(PromoServer::kMenu, {200, edited(server.file("Action.xml"), "<games>", "<!DOCTYPE games><games>")});
    // The common document is still the truncated one from the last case, and the menu document is
    // read all the same.
    auto l = launch();
    EXPECT_TRUE(Log::capturedContains("The menu document stops being read: root element \"games\" is missing"));
    EXPECT_TRUE(l->c().MenuAdImgLink.empty());
}

// Covers the ways the common document can fail to arrive. The second server's certificate is
// signed by `stranger`, while the launch is given the file of `ca` to trust.
TEST_F(XmlReaderTest, without_the_common_document_the_reset_values_stay) {
    gw::test::TestCa stranger{"Unknown CA"};
    PromoServer untrusted{stranger};
    // `before` changes the server or the device ahead of the launch; `tweak` changes the kit or
    // the reader once they exist.
    struct Case {
        const char* name;
        std::function<void()> before;
        Tweak tweak;
        const char* log;
    } cases[] = {
        {"server error", [&] { server.answer(PromoServer::kCommon, {500, "down for maintenance", "text/plain"}); }, {}, "HTTP 500"},
        {"cut off", [&] { server.answer(PromoServer::kCommon, {200, server.file("allcomman.xml"), "application/xml", 0, true}); }, {},
         "transfer closed"},
        {"untrusted certificate", [] {}, [&](AdManager& kit, XMLReader&) { kit.AllCommonUrl = untrusted.host() + PromoServer::kCommon; },
         "SSL certificate problem"},
        {"plain http", [] {},
         [&](AdManager& kit, XMLReader&) { kit.AllCommonUrl = "http://127.0.0.1:1" + std::string(PromoServer::kCommon); },
         "Protocol \"http\" not supported"},
        {"no network", [] { Reachability::setReachable(false); }, {}, "Network Issue while Loading ALL XML"},
        {"downloads off", [] {}, [](AdManager&, XMLReader& r) { r.IsEnableXMLDownloadSetup = false; }, nullptr},
    };
    for (const auto& tc : cases) {
        // Puts the good document back first, since an earlier case may have replaced it; `before`
        // then breaks what this case needs.
        server.answer(PromoServer::kCommon, {200, server.file("allcomman.xml")});
        tc.before();
        Log::clearCaptured();
        auto l = launch(tc.tweak);
        EXPECT_TRUE(l->reader->IsXmlDataLoaded) << tc.name;  // known not to come: nothing waits for it
        EXPECT_EQ(l->kit->AdIndexAtVideoRAdsList, 0) << tc.name;
        expectResetValuesHold(*l);
        if (tc.log) EXPECT_TRUE(Log::capturedContains(tc.log)) << tc.name;
    }
    EXPECT_TRUE(untrusted.hits(PromoServer::kCommon) == 0);  // the handshake failed before any request
}

TEST_F(XmlReaderTest, a_slow_common_document_still_applies_when_it_comes) {
    server.answer(PromoServer::kCommon, {200, server.file("allcomman.xml"), "application/xml", 1500});
    // The delay of 1500 ms fits well inside the launch's frame budget, so the constructor returns
    // after the answer has been handled.
    auto l = launch();
    EXPECT_TRUE(l->reader->IsXmlDataLoaded);
    EXPECT_EQ(l->c().AdDelay, 30);
    EXPECT_TRUE(l->kit->MenuAdTexture);
}

// The counterpart of the test with both documents, where the same log line must be absent: with
// MenuAdOn at 0 the reader opens the menu itself and does not wait.
TEST_F(XmlReaderTest, menu_promotion_off_opens_the_menu_at_once) {
    serveCommon("MenuAdOn=\"1\"", "MenuAdOn=\"0\"");
    auto l = launch();
    EXPECT_TRUE(Log::capturedContains("xml load handler call menuscene medu ad disabled case"));
    EXPECT_TRUE(Log::capturedContains("openmenuscene waitTime=0"));
    EXPECT_TRUE(l->kit->IsMenuLoaded);
    EXPECT_EQ(l->c().IsMenuAdOn, 0);
}

TEST_F(XmlReaderTest, images_out_of_bounds_are_dropped) {
    server.answer("/img/notes.png", {200, "<html>not a picture</html>", "image/png"});
    std::string huge = server.file("menu_ad.png");
    // One byte over the limit. The padding goes behind a real PNG, so it is the size and not the
    // format that gets the image dropped.
    huge.resize(XMLReader::kMaxImageBytes + 1, '\0');
    server.answer("/img/huge.png", {200, huge, "image/png"});
    // Each picture breaks one rule: 2049 pixels is one too wide, the notes are HTML served under
    // an image type, the huge file is too long and the last address is not HTTPS.
    struct Case {
        std::string image;
        const char* log;
    } cases[] = {
        {server.host() + "/img/too_wide.png", "2049x4 is larger than 2048 pixels a side"},
        {server.host() + "/img/notes.png", "neither PNG nor JPEG"},
        {server.host() + "/img/huge.png", "menuAd not loaded=response larger than 2097152 bytes"},
        {"http://127.0.0.1:1/img/menu_ad.png", "menuAd not loaded=Protocol \"http\" not supported"},
    };
    for (const auto& tc : cases) {
        // The search text has the server's address in it because file() has already filled in
        // {host}.
        serveMenu(server.host() + "/img/menu_ad.png", tc.image);
        Log::clearCaptured();
        auto l = launch();
        EXPECT_FALSE(l->kit->MenuAdTexture) << tc.image;
        EXPECT_TRUE(l->kit->ExitAdTexture) << tc.image;  // the other image is unaffected
        EXPECT_TRUE(Log::capturedContains(tc.log)) << tc.log;
    }
}

}  // namespace
