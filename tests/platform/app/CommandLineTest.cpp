/*
 * Feeds argument lists to ParseCommandLine and checks the outcome, the options filled in and the
 * text printed. Parse builds the argv array, captures both output streams around the call and
 * returns everything in one struct. The environment comes in as a lookup function, so tests
 * describe a machine with or without a display and leave the process environment alone. Most
 * checks are tables in which each row gets its own AppOptions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "platform/app/AppOptions.h"

using platform::AppOptions;
using platform::EnvLookup;
using platform::ParseCommandLine;
using platform::ParseOutcome;

namespace {

namespace fs = std::filesystem;

// The returned lookup owns the map, and the pointers it gives out stay valid only as long as it
// lives. An absent name gives nullptr while a name set to nothing gives "", so the two cases can
// be told apart.
EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

// The default for Parse. With a display present, a refusal is about the arguments and not about a
// missing window.
const EnvLookup kDesktop = FakeEnv({{"DISPLAY", ":0"}});

struct Parsed {
    ParseOutcome outcome;
    std::string out, err;
};

// The pointers in argv refer to the strings in args, which outlive the call. The array has no
// closing null, so its end is given by argc alone.
Parsed Parse(const std::vector<std::string>& args, AppOptions& o, const EnvLookup& env = kDesktop) {
    std::vector<const char*> argv{"gyro-arena"};
    for (const auto& a : args) argv.push_back(a.c_str());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Nothing is asserted before both captures are closed, as a failure message printed in between
    // would end up in the captured text.
    Parsed run;
    run.outcome = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, env);
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

// The flag and the code are separate because a run can stop without an error: --help gives proceed
// false with code 0.
struct Case {
    std::vector<const char*> args;
    bool proceed;
    int exitCode;
};

TEST(CommandLineTest, AcceptsTheDocumentedOptionsAndRejectsWrongValuesWithCode2) {
    // The lone --screenshot is refused, while the display test below accepts it together with
    // --frames.
    const Case cases[] = {
        {{"--headless", "--autoplay", "--matches", "20", "--seed", "7", "--json"}, true, 0},
        {{"--headless", "--autoplay", "--frames", "600", "--data-dir", "/tmp/x", "--lang", "English"},
         true,
         0},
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
        std::vector<std::string> args(c.args.begin(), c.args.end());
        // New for each row, so a value read by one row cannot hide that the next one failed to set
        // it.
        AppOptions o;
        Parsed run = Parse(args, o);
        EXPECT_EQ(run.outcome.proceed, c.proceed) << c.args[0];
        EXPECT_EQ(run.outcome.exitCode, c.exitCode) << c.args[0];
        // A wrong command line must give exactly one line, counted by its newline. Help is left
        // out, as it is meant to be long.
        if (c.exitCode == 2) {
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
        }
    }
}

// Each refusal is one line that names the value given and says what was expected instead.
class CommandLineRefusalTest : public testing::Test {
  protected:
    // Lays out one path for each kind of answer: a folder without the content folders, a folder
    // that has both, and a plain file. The names "nowhere" and "not-yet" are used by tests but
    // never created.
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("gyro-cli-" + std::to_string(::getpid()));
        fs::create_directories(_dir / "empty");
        fs::create_directories(_dir / "content" / "assets");
        fs::create_directories(_dir / "content" / "data");
        std::ofstream(_dir / "file") << "x";
    }
    void TearDown() override { fs::remove_all(_dir); }
    std::string P(const char* name) const { return (_dir / name).string(); }
    fs::path _dir;
};

TEST_F(CommandLineRefusalTest, WrongValuesAreNamedInOneLineWithWhatIsExpected) {
    // An empty mustNotSay means no check. It has to be skipped, because searching for an empty
    // string succeeds at position 0 in any message.
    struct Refusal {
        std::vector<std::string> args;
        std::vector<std::string> mustSay;
        std::string mustNotSay;
    };
    // The limits are probed one step outside: 100001 matches where 100000 is the most, and
    // 18446744073709551616, which is one more than a 64-bit unsigned seed can hold. "3x" shows
    // that a number followed by other characters is refused and not read as 3.
    const Refusal cases[] = {
        {{"--frames", "-5"}, {"--frames", "'-5'", "0 or more"}, "9999"},
        {{"--matches", "abc"}, {"--matches", "'abc'", "whole number"}, "range"},
        {{"--matches", "100001"}, {"'100001'", "1 to 100000"}, ""},
        {{"--matches", "3x"}, {"'3x'"}, ""},
        {{"--seed", "18446744073709551616"},
         {"--seed", "'18446744073709551616'", "18446744073709551615"},
         ""},
        {{"--seed", "-1"}, {"--seed", "'-1'"}, ""},
        {{"--data-dir", ""}, {"--data-dir", "empty"}, ""},
        {{"--data-dir", P("file")}, {"--data-dir", P("file"), "not a folder"}, ""},
        {{"--content", P("empty")}, {"--content", P("empty"), "assets/ and data/"}, "use --content"},
        {{"--content", P("file")}, {"--content", P("file"), "not a folder"}, "use --content"},
        {{"--lang", "xx", "--headless", "--autoplay"}, {"--lang", "'xx'", "English"}, ""},
        {{"--print-pref"}, {"--print-pref", "KEY"}, "required"},
        {{"--headless"}, {"--headless", "--autoplay"}, ""},
        {{"--headless", "--autoplay", "--screenshot", P("x.png"), "--frames", "5"},
         {"--screenshot", "--headless"},
         ""},
        {{"--screenshot", P("nowhere/x.png"), "--frames", "5"}, {"--screenshot", P("nowhere")}, ""},
        {{"--screenshot", P("empty"), "--frames", "5"}, {"--screenshot", "folder"}, ""},
        {{"--window", "10x10"}, {"--window", "'10x10'", "WIDTHxHEIGHT"}, ""},
        {{"--scene", "WeaponDev"}, {"--scene", "--dev"}, ""},
    };
    for (const Refusal& c : cases) {
        AppOptions o;
        Parsed run = Parse(c.args, o);
        // A label for failures made of the option and its first value, since many rows share the
        // same option.
        std::string shown = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_FALSE(run.outcome.proceed) << shown;
        EXPECT_EQ(run.outcome.exitCode, platform::kExitUsage) << shown;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown << ": " << run.err;
        // Refusals go to stderr alone, so a script that reads the program's output does not take
        // an error for a result.
        EXPECT_TRUE(run.out.empty()) << shown;
        for (const std::string& word : c.mustSay)
            EXPECT_NE(run.err.find(word), std::string::npos) << word << " in " << run.err;
        if (!c.mustNotSay.empty()) {
            EXPECT_EQ(run.err.find(c.mustNotSay), std::string::npos) << run.err;
        }
    }
}

TEST_F(CommandLineRefusalTest, ValidEdgeValuesAreTaken) {
    AppOptions o;
    // The accepted side of the limits refused above: the largest seed, 0 frames and 100000
    // matches. The data folder may be missing, but a file in its place is refused.
    Parsed run =
        Parse({"--headless", "--autoplay", "--seed", "18446744073709551615", "--frames", "0", "--content",
               P("content"), "--data-dir", P("not-yet"), "--lang", "zh_TW", "--matches", "100000"},
              o);
    ASSERT_TRUE(run.outcome.proceed) << run.err;
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.matches, 100000);
    EXPECT_EQ(o.dataDir, P("not-yet"));
    EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST(CommandLineTest, WithoutADisplayOnlyRunsThatNeedNoWindowProceed) {
    // vars is the whole environment the parser sees, so an empty map is a machine with no display
    // variables at all.
    struct Env {
        std::map<std::string, std::string> vars;
        std::vector<std::string> args;
        bool proceed;
    };
    // An empty DISPLAY counts the same as an unset one. --autoplay is enough to go on without a
    // display, even without --headless.
    const Env cases[] = {
        {{}, {}, false},
        {{{"DISPLAY", ""}}, {}, false},
        {{{"DISPLAY", ":1"}}, {}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, {}, true},
        {{{"SDL_VIDEODRIVER", "offscreen"}}, {}, true},  // the user chose where to draw
        {{}, {"--autoplay"}, true},
        {{}, {"--headless", "--autoplay"}, true},
        {{}, {"--screenshot", "x.png", "--frames", "3"}, true},
        {{}, {"--print-pref", "Player"}, true},
    };
    for (const Env& c : cases) {
        AppOptions o;
        Parsed run = Parse(c.args, o, FakeEnv(c.vars));
        EXPECT_EQ(run.outcome.proceed, c.proceed) << testing::PrintToString(c.args);
        if (!c.proceed) {
            EXPECT_EQ(run.outcome.exitCode, platform::kExitUsage);
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            // The refusal has to name a way out, since the user may not know that the game can run
            // without a window.
            EXPECT_NE(run.err.find("--autoplay"), std::string::npos) << "says what to do: " << run.err;
        }
    }
}

TEST(CommandLineTest, VersionAndHelpPrintToStdoutAndExit0) {
    AppOptions o;
    Parsed version = Parse({"--version"}, o);
    EXPECT_FALSE(version.outcome.proceed);
    EXPECT_EQ(version.outcome.exitCode, 0);
    // Compared as a whole, so that nothing but the name, the version and one newline is printed.
    EXPECT_EQ(version.out, std::string("gyro-arena ") + platform::ProgramVersion() + "\n");
    EXPECT_NE(std::string(platform::ProgramVersion()).find('.'), std::string::npos);

    Parsed help = Parse({"--help"}, o);
    EXPECT_EQ(help.outcome.exitCode, 0);
    // The exit codes are part of what scripts rely on, so the help text has to list them together
    // with the options.
    for (const char* shown :
         {"--print-pref KEY", "--version", "2 a wrong command line", "1 a run-time failure", "130"})
        EXPECT_NE(help.out.find(shown), std::string::npos) << shown;
}

TEST(CommandLineTest, ReadsValues) {
    AppOptions o;
    Parsed run = Parse(
        {"--autoplay", "--matches", "3", "--seed", "99", "--window", "600x900", "--print-pref", "Player"}, o);
    ASSERT_TRUE(run.outcome.proceed);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.matches, 3);
    EXPECT_EQ(o.seed, 99u);
    // Records that a seed was given at all, which the number alone cannot show when it equals the
    // default.
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.windowWidth, 600);
    EXPECT_EQ(o.windowHeight, 900);
    // The key is optional, so its presence is asserted before it is read.
    ASSERT_TRUE(o.printPref.has_value());
    EXPECT_EQ(*o.printPref, "Player");
}

}  // namespace
