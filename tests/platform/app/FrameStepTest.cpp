// Which runs advance by the fixed step: every run that must show the same frame for the same seed
// (headless, screenshots, runs cut at a frame count such as the page's autoplay test), and only those.
#include <gtest/gtest.h>

#include "platform/app/Application.h"

namespace {

struct StepCase {
    const char* name;
    bool headless;
    const char* screenshot;
    int frames;
    bool fixed;
};

TEST(FrameStepTest, OnlyAnOpenEndedWindowedRunFollowsTheClock) {
    const StepCase cases[] = {
        {"window, no limit", false, "", 0, false},
        {"headless", true, "", 0, true},
        {"headless with a limit", true, "", 600, true},
        {"window screenshot", false, "/tmp/x.png", 600, true},
        {"window cut at a frame count", false, "", 600, true},
    };
    for (const StepCase& c : cases) {
        platform::AppOptions options;
        options.headless = c.headless;
        options.screenshot = c.screenshot;
        options.frames = c.frames;
        EXPECT_EQ(platform::Application::UsesFixedStep(options), c.fixed) << c.name;
    }
}

}  // namespace
