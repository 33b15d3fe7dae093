#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/ShareSheet.h"

using namespace gw;

// Without a window the clipboard is the recorded copy; an empty share is
// refused and leaves the last one in place.
TEST(ShareSheet, a_share_lands_on_the_clipboard_and_an_empty_one_is_refused) {
    ShareSheet::clear();
    EXPECT_EQ(ShareSheet::Share("Gravewake", "line one\nline two"), ShareSheet::Outcome::CopiedToClipboard);
    EXPECT_EQ(ShareSheet::clipboard(), "line one\nline two");
    EXPECT_EQ(ShareSheet::lastTitle(), "Gravewake");
    Log::clearCaptured();
    EXPECT_EQ(ShareSheet::Share("Other", ""), ShareSheet::Outcome::Failed);
    EXPECT_EQ(ShareSheet::clipboard(), "line one\nline two");
    EXPECT_EQ(ShareSheet::lastTitle(), "Gravewake");
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_EQ(Log::captured()[0].level, LogLevel::Error);
}
