#include <gtest/gtest.h>

#include <vector>

#include "platform/app/AppOptions.h"

using platform::AppOptions;
using platform::ParseCommandLine;

namespace {

struct Case {
    std::vector<const char*> args;
    bool proceed;
    int exitCode;
};

TEST(CommandLineTest, AcceptsTheDocumentedOptionsAndRejectsWrongValuesWithCode2) {
    const Case cases[] = {
        {{"--headless", "--autoplay", "--matches", "20", "--seed", "7", "--json"}, true, 0},
        {{"--headless", "--frames", "600", "--data-dir", "/tmp/x", "--lang", "English"}, true, 0},
        {{"--print-pref", "Player"}, true, 0},
        {{"--window", "720x1280"}, true, 0},
        {{"--matches", "zero"}, false, 2},
        {{"--matches", "0"}, false, 2},
        {{"--frames", "-3"}, false, 2},
        {{"--seed", "abc"}, false, 2},
        {{"--window", "big"}, false, 2},
        {{"--content", "/definitely/not/here"}, false, 2},
        {{"--screenshot", "x.png"}, false, 2},
        {{"--no-such-flag"}, false, 2},
        {{"--help"}, false, 0},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"gyro-arena"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        AppOptions o;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        auto outcome = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o);
        testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(outcome.proceed, c.proceed) << c.args[0];
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.args[0];
        if (c.exitCode == 2) {
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
        }
    }
}

TEST(CommandLineTest, ReadsValues) {
    const char* argv[] = {"gyro-arena", "--autoplay", "--matches",    "3",     "--seed", "99",
                          "--window",   "600x900",    "--print-pref", "Player"};
    AppOptions o;
    ASSERT_TRUE(ParseCommandLine(10, argv, o).proceed);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.matches, 3);
    EXPECT_EQ(o.seed, 99u);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.windowWidth, 600);
    EXPECT_EQ(o.windowHeight, 900);
    ASSERT_TRUE(o.printPref.has_value());
    EXPECT_EQ(*o.printPref, "Player");
}

}  // namespace
