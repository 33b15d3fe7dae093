/*
 * Sends web requests to an HTTP server that the fixture runs on its own thread, and checks
 * results, error texts and the moment they become visible. A request is started with
 * WebRequest::Get and completed by engine frames, so finish alternates short sleeps with frames.
 * Requests turned down for want of a network or of the NetworkSystem are already done when Get
 * returns. The server is declared before the engine, so it is destroyed after it and outlasts the
 * requests' owner.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "engine/core/Core.h"
#include "engine/device/Reachability.h"
#include "engine/net/NetworkSystem.h"
#include "engine/net/WebRequest.h"

using namespace gw;

namespace {

// A real HTTP server on loopback, on a port the OS picks.
struct LocalServer {
    httplib::Server server;
    int port = 0;
    std::thread thread;
    LocalServer() {
        server.Get("/config.xml", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<config><ads on=\"true\"/></config>", "application/xml");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            res.set_content("late", "text/plain");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/config.xml"); });
        server.Get("/file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        // Binding happens before the thread starts, so the port is known at once; listening blocks
        // and therefore needs the thread. The loop below waits until the server runs, so that no
        // request comes too early.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        // Stopping makes the listening call return; joining first would wait for ever.
        server.stop();
        thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

struct WebRequestTest : testing::Test {
    LocalServer local;
    Engine engine{EngineConfig{.realClock = true}};
    NetworkSystem* net = engine.addSystem<NetworkSystem>();

    void finish(const std::shared_ptr<WebRequest>& r) {
        // The limit of 2000 rounds of at least 2 ms allows 4 s or more, longer than the slow
        // answer's 2.5 s. A request that stays unfinished then fails the checks instead of hanging
        // the run.
        for (int i = 0; i < 2000 && !r->isDone(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            engine.frame();
        }
    }
};

TEST_F(WebRequestTest, text_arrives_on_the_main_thread_at_a_frame) {
    auto r = WebRequest::Get(local.url("/config.xml"));
    EXPECT_FALSE(r->isDone());  // never completed inside the call
    finish(r);
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "<config><ads on=\"true\"/></config>");
}

TEST_F(WebRequestTest, failures_are_reported_with_a_reason) {
    WebRequest::Options small;
    // The /big page sends 64 * 1024 = 65536 bytes, well over this limit, and /slow answers after
    // 2.5 s against the 1 s timeout below.
    small.maxBytes = 1024;
    WebRequest::Options impatient;
    impatient.timeoutSeconds = 1;
    struct Case {
        std::string url;
        WebRequest::Options options;
        WebRequest::Result result;
        const char* error;
    } cases[] = {
        {local.url("/missing"), {}, WebRequest::Result::ProtocolError, "HTTP 404"},
        {local.url("/big"), small, WebRequest::Result::DataProcessingError, "response larger than 1024 bytes"},
        {local.url("/slow"), impatient, WebRequest::Result::ConnectionError, "timed out"},
        {"http://127.0.0.1:1/none", {}, WebRequest::Result::ConnectionError, ""},
        {"file:///etc/hostname", {}, WebRequest::Result::ConnectionError, ""},
        {local.url("/file"), {}, WebRequest::Result::ConnectionError, ""},
    };
    for (const auto& c : cases) {
        auto r = WebRequest::Get(c.url, c.options);
        finish(r);
        EXPECT_EQ(r->result(), c.result) << c.url << ": " << r->error();
        EXPECT_NE(r->error().find(c.error), std::string::npos) << c.url << ": " << r->error();
        // A failed request hands out no body, not even for /big, where the server did send one.
        EXPECT_TRUE(r->data().empty()) << c.url;
    }
}

TEST_F(WebRequestTest, redirects_within_the_web_are_followed) {
    auto r = WebRequest::Get(local.url("/moved"));
    finish(r);
    EXPECT_TRUE(r->succeeded()) << r->error();
}

TEST_F(WebRequestTest, without_a_network_requests_fail_at_once) {
    Reachability::setReachable(false);
    auto r = WebRequest::Get(local.url("/config.xml"));
    // The flag is shared, and Get has already decided by now, so it is put back before the checks.
    Reachability::setReachable(true);
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(r->error(), "No network connection");
}

class Fetcher : public Behaviour {
    GW_COMPONENT(Fetcher, Behaviour)
public:
    // The address is taken by value so that the coroutine frame owns it, and r, kept there as
    // well, holds the request alive across the wait.
    Routine fetch(std::string url) {
        auto r = WebRequest::Get(std::move(url));
        co_await WaitFor{r};
        body = r->text();
    }
    std::string body;
};

TEST_F(WebRequestTest, a_routine_awaits_a_request) {
    auto* f = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    f->StartCoroutine(f->fetch(local.url("/config.xml")));
    for (int i = 0; i < 2000 && f->body.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine.frame();
    }
    EXPECT_EQ(f->body, "<config><ads on=\"true\"/></config>");
}

TEST(WebRequestAlone, without_the_network_system_requests_fail_clearly) {
    Engine engine;
    auto r = WebRequest::Get("https://example.invalid/x");
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "Web requests are not available in this run");
}

}  // namespace
