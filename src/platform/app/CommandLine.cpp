#include <CLI/CLI.hpp>
#include <cstdio>
#include <regex>

#include "platform/app/AppOptions.h"

namespace platform {

ParseOutcome ParseCommandLine(int argc, const char* const* argv, AppOptions& o) {
    CLI::App app{"Gyro Arena: an arena brawler of spinning tops", "gyro-arena"};
    app.set_help_flag("-h,--help", "Print this help and exit");
    std::string window;
    app.add_flag("--headless", o.headless, "Run without window, GPU or audio, as fast as the machine allows");
    app.add_flag("--autoplay", o.autoplay, "A bot steers the player's top and answers the screens");
    app.add_option("--matches", o.matches, "Matches to play in autoplay")->check(CLI::Range(1, 100000));
    app.add_option("--frames", o.frames, "Stop after this many frames (0: no limit)")
        ->check(CLI::NonNegativeNumber);
    auto* seed = app.add_option("--seed", o.seed, "Seed of the shared random generator");
    app.add_flag("--json", o.json, "Autoplay prints one JSON object per line");
    app.add_option("--data-dir", o.dataDir, "User data folder (preference store, logs)");
    app.add_option("--content", o.contentDir, "Folder holding the shipped assets/ and data/")
        ->check(CLI::ExistingDirectory);
    app.add_option("--lang", o.lang,
                   "Language name overriding the system's (e.g. English, ChineseSimplified)");
    auto* printPref = app.add_option("--print-pref", "Print the raw stored string of a preference and exit");
    app.add_option("--window", window, "Window size WIDTHxHEIGHT");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    app.add_option("--screenshot", o.screenshot, "Save a PNG of frame --frames N and exit");
    app.add_flag("-v,--verbose", o.verbose, "Print info lines of the log too");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return {false, 0};
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "gyro-arena: %s\n", e.what());
        return {false, 2};
    }
    o.seedGiven = seed->count() > 0;
    if (printPref->count() > 0) o.printPref = printPref->as<std::string>();
    if (!window.empty()) {
        std::smatch m;
        static const std::regex re(R"((\d{2,5})x(\d{2,5}))");
        if (!std::regex_match(window, m, re)) {
            std::fprintf(stderr, "gyro-arena: --window: '%s' is not WIDTHxHEIGHT (e.g. 540x960)\n",
                         window.c_str());
            return {false, 2};
        }
        o.windowWidth = std::stoi(m[1]);
        o.windowHeight = std::stoi(m[2]);
    }
    if (!o.screenshot.empty() && o.frames <= 0) {
        std::fprintf(stderr, "gyro-arena: --screenshot needs --frames N (the frame to save)\n");
        return {false, 2};
    }
    return {true, 0};
}

}  // namespace platform
