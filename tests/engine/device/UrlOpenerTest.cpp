/*
 * Runs a table of addresses through UrlOpener::OpenURL and checks both its return value and the
 * list of what it opened. Web addresses must pass through unchanged, with the scheme accepted in
 * capitals too. A market link is rebuilt as a store page from its id parameter alone, even when
 * another parameter comes first. A refused address must open nothing and log the reason.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/UrlOpener.h"

using namespace gw;

namespace {

TEST(UrlOpener, only_web_and_market_links_open_and_a_market_link_opens_the_store_web_page) {
    const struct {
        const char* url;
        const char* opens;  // nullptr: refused
    } cases[] = {
        {"https://www.vellumark.example/privacy-policy/", "https://www.vellumark.example/privacy-policy/"},
        {"HTTP://promo.vellumark.example/a?b=c", "HTTP://promo.vellumark.example/a?b=c"},
        {"market://details?id=com.vellumark.gravewake", "https://play.google.com/store/apps/details?id=com.vellumark.gravewake"},
        {"market://details?referrer=x&id=com.a.b", "https://play.google.com/store/apps/details?id=com.a.b"},
        {"market://details?id=com.a;rm -rf", nullptr},
        {"market://search?q=zombies", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"intent://scan/#Intent;scheme=zxing;end", nullptr},
        {"https://", nullptr},
        {"https:///path", nullptr},
        {"https://a.example/ --new-window", nullptr},
        {"https://a.example/\n$(reboot)", nullptr},
        {"--help", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Both records are shared between cases; left uncleared, an earlier opening or error would
        // count towards this one.
        UrlOpener::clearOpened();
        Log::clearCaptured();
        EXPECT_EQ(UrlOpener::OpenURL(c.url), c.opens != nullptr);
        if (c.opens) {
            ASSERT_EQ(UrlOpener::opened().size(), 1u);
            EXPECT_EQ(UrlOpener::opened()[0], c.opens);
        } else {
            EXPECT_TRUE(UrlOpener::opened().empty());
            EXPECT_TRUE(Log::capturedContains("only http, https and market links are opened"));
        }
    }
}

}  // namespace
