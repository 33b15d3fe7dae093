// Every unit test starts on a fresh settings database, a fixed random seed,
// the default scene look, an empty content cache and an empty log capture, so
// no test sees another's leftovers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "content/ContentCache.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Settings.h"
#include "tests/support/TempDir.h"

namespace {

class FreshStateListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        dir_ = std::make_unique<gw::test::TempDir>();
        gw::Settings::open(dir_->path());
        gw::Random::InitState(12345);
        gw::RenderSettings::reset();
        cache_ = std::make_unique<gw::content::ContentCache>();
        gw::Log::clearCaptured();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        cache_.reset();
        gw::Settings::close();
        dir_.reset();
    }
    std::unique_ptr<gw::test::TempDir> dir_;
    std::unique_ptr<gw::content::ContentCache> cache_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    gw::Log::setCapture(true);
    gw::Log::setConsoleLevel(std::getenv("GW_TEST_LOG") ? gw::LogLevel::Trace : gw::LogLevel::Off);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStateListener);
    return RUN_ALL_TESTS();
}
