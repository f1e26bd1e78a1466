/*
 * Turns argv into AppOptions in two stages: CLI11 splits the arguments, then the checks below
 * convert and judge the values in a fixed order. The first problem found ends the parse through
 * Refuse, so one message appears at a time. Values are judged one by one first, then combinations
 * of options, and the display last. CLI11 writes several options straight into the caller's
 * AppOptions, so these may be partly filled after a refusal, and `proceed` decides whether to use
 * them.
 */
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "platform/app/AppOptions.h"
#include "platform/device/SystemLanguage.h"

#ifndef GYRO_ARENA_VERSION
// Stands in when the build files define no version, so that --version still prints something.
#define GYRO_ARENA_VERSION "unknown"
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

// A usage error: one line on stderr, exit code 2.
ParseOutcome Refuse(const std::string& message) {
    std::fprintf(stderr, "gyro-arena: %s\n", message.c_str());
    return {false, kExitUsage};
}

// The whole text must be a number in [lo, hi]: no sign where none is allowed, no trailing junk.
template <typename T>
std::optional<T> WholeNumber(const std::string& text, T lo, T hi) {
    T value{};
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign, and no minus for an unsigned T. For "12x" it
    // stops at the x, so ptr != end; for a number too big for T it sets ec. Both are refused,
    // never cut down to a number that fits.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
    return value;
}

bool HasDisplay([[maybe_unused]] const EnvLookup& env) {
#if defined(__EMSCRIPTEN__)
    // The page's canvas is the display: no variable names it, and without one a phone could only
    // watch bots.
    return true;
#endif
    // One variable that is set and not empty is enough. SDL_VIDEODRIVER counts too, so a driver
    // chosen by hand passes without a desktop session.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = env(name);
        if (value && *value) return true;
    }
    return false;
}

// "--print-pref: 1 required KEY missing" → the option's name, to say plainly what it needs.
std::string OptionOf(const std::string& what) {
    // Text without a colon gives an empty name, and the caller then falls back to the general
    // message.
    auto colon = what.find(':');
    return colon == std::string::npos ? std::string() : what.substr(0, colon);
}

}  // namespace

const char* ProgramVersion() {
    return GYRO_ARENA_VERSION;
}

ParseOutcome ParseCommandLine(int argc, const char* const* argv, AppOptions& o, const EnvLookup& env) {
    CLI::App app{
        "Gyro Arena: an arena brawler of spinning tops.\n"
        "Exit codes: 0 done, 1 a run-time failure (content, store, screenshot), "
        "2 a wrong command line, 130 interrupted by Ctrl-C.",
        "gyro-arena"};
    app.set_help_flag("-h,--help", "Print this help and exit");
    bool version = false;
    // Numbers arrive as text so that WholeNumber, not CLI11, judges them and the refusal can quote
    // what was typed. An option left out stays empty and keeps its default in `o`.
    std::string matches, frames, seed, window;
    std::optional<std::string> dataDir, printPref;
    app.add_flag("--version", version, "Print the version and exit");
    app.add_flag("--headless", o.headless,
                 "Run without window, GPU or audio, as fast as the machine allows (needs --autoplay)");
    app.add_flag("--autoplay", o.autoplay, "A bot steers the player's top and answers the screens");
    app.add_option("--matches", matches, "Matches to play in autoplay (1 to 100000, default 1)")
        ->type_name("N");
    app.add_option("--frames", frames, "Stop after this many frames (0: no limit)")->type_name("N");
    app.add_option("--seed", seed, "Seed of the shared random generator (0 to 2^64-1)")->type_name("S");
    app.add_flag("--json", o.json, "Autoplay prints one JSON object per line");
    app.add_option("--data-dir", dataDir, "User data folder (preference store, logs)")->type_name("DIR");
    app.add_option("--content", o.contentDir, "Folder holding the shipped assets/ and data/")
        ->type_name("DIR");
    app.add_option("--lang", o.lang,
                   "Language overriding the system's (e.g. English, ChineseSimplified, zh_TW)")
        ->type_name("NAME");
    app.add_option("--print-pref", printPref, "Print the stored string of preference KEY and exit")
        ->type_name("KEY");
    app.add_option("--window", window, "Window size (default 540x960)")->type_name("WxH");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    app.add_option("--screenshot", o.screenshot, "Save frame N (--frames N) as a PNG and exit")
        ->type_name("FILE");
    app.add_flag("--dev", o.dev, "Developer keys and overlays");
    app.add_option("--scene", o.scene, "Start in a developer scene (with --dev), e.g. WeaponDev")
        ->type_name("NAME");
    app.add_flag("-v,--verbose", o.verbose, "Print info lines of the log too");

    // The handlers run from special to general: CallForHelp and ArgumentMismatch both derive from
    // CLI::ParseError, whose handler would take them if it came first.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return {false, 0};
    } catch (const CLI::ArgumentMismatch& e) {
        std::string option = OptionOf(e.what());
        // The name cut from the message is trusted only if it is a real option. A bare --seed then
        // gives "--seed needs a value: --seed S", the S coming from type_name.
        const CLI::Option* known = option.empty() ? nullptr : app.get_option_no_throw(option);
        if (known) return Refuse(option + " needs a value: " + option + " " + known->get_type_name());
        return Refuse(std::string(e.what()) + " (see --help)");
    } catch (const CLI::ParseError& e) {
        return Refuse(std::string(e.what()) + " (see --help)");
    }
    // Tested after the parse but before the value checks: an unknown option next to --version is
    // still refused, while --matches abc next to it goes unnoticed.
    if (version) {
        std::printf("gyro-arena %s\n", ProgramVersion());
        return {false, 0};
    }

    if (!matches.empty()) {
        auto n = WholeNumber<int>(matches, 1, 100000);
        if (!n) return Refuse("--matches: '" + matches + "' is not a whole number from 1 to 100000");
        o.matches = *n;
    }
    if (!frames.empty()) {
        // 0 is allowed and means no limit; the upper end is whatever AppOptions::frames, an int,
        // can hold.
        auto n = WholeNumber<int>(frames, 0, std::numeric_limits<int>::max());
        if (!n) return Refuse("--frames: '" + frames + "' is not a whole number of frames, 0 or more");
        o.frames = *n;
    }
    if (!seed.empty()) {
        auto n = WholeNumber<uint64_t>(seed, 0, std::numeric_limits<uint64_t>::max());
        if (!n) return Refuse("--seed: '" + seed + "' is not a whole number from 0 to 18446744073709551615");
        o.seed = *n;
        // Kept apart from the value, because --seed 1 equals the default and could not be told
        // from no seed at all.
        o.seedGiven = true;
    }
    if (!window.empty()) {
        // Splits at the first lowercase x. "540x960" gives 540 and 960; "540x960x2" leaves "960x2"
        // for the height, which WholeNumber refuses; "540X960" has no x, so both sizes stay empty
        // and are refused.
        auto x = window.find('x');
        std::optional<int> w, h;
        if (x != std::string::npos) {
            w = WholeNumber<int>(window.substr(0, x), 64, 16384);
            h = WholeNumber<int>(window.substr(x + 1), 64, 16384);
        }
        if (!w || !h)
            return Refuse("--window: '" + window + "' is not WIDTHxHEIGHT from 64 to 16384 (e.g. 540x960)");
        o.windowWidth = *w;
        o.windowHeight = *h;
    }
    // Passing an error code keeps the filesystem queries below from throwing. It is not read: a
    // query that fails answers false.
    std::error_code ec;
    if (dataDir) {
        if (dataDir->empty()) return Refuse("--data-dir: the folder name is empty");
        // A folder that does not exist yet passes, since Application::Start hands the path to
        // DataDirectory::Ensure; only an existing path that is no folder is refused.
        if (fs::exists(*dataDir, ec) && !fs::is_directory(*dataDir, ec))
            return Refuse("--data-dir: '" + *dataDir + "' is a file, not a folder");
        o.dataDir = *dataDir;
    }
    // The parser has already written contentDir, so the count tells an empty value from an option
    // left out.
    if (app.count("--content") > 0) {
        if (o.contentDir.empty()) return Refuse("--content: the folder name is empty");
        if (!fs::is_directory(o.contentDir, ec))
            return Refuse("--content: '" + o.contentDir + "' is not a folder");
        if (!fs::is_directory(fs::path(o.contentDir) / "assets", ec) ||
            !fs::is_directory(fs::path(o.contentDir) / "data", ec))
            return Refuse("--content: '" + o.contentDir + "' holds no assets/ and data/ folders");
    }
    // Only checks the name; `o.lang` keeps the text as typed, and Application::Start applies it.
    if (app.count("--lang") > 0 && !SystemLanguage::Parse(o.lang))
        return Refuse("--lang: unknown language '" + o.lang +
                      "' (use a name such as English or ChineseSimplified, or a locale such as zh_TW)");
    // Comes after the --data-dir check, because the store is read from that folder, and before the
    // display check, so a preference can be printed on a machine without a screen.
    if (printPref) {
        if (printPref->empty()) return Refuse("--print-pref: the KEY is empty");
        o.printPref = *printPref;
        return {true, 0};  // reads the store and exits: nothing below matters
    }
    if (!o.scene.empty() && !o.dev) return Refuse("--scene " + o.scene + " is a developer scene: add --dev");
    if (o.headless && !o.autoplay)
        return Refuse("--headless needs --autoplay: without a window nobody can play");
    if (!o.screenshot.empty()) {
        if (o.headless) return Refuse("--screenshot cannot be used with --headless: nothing is drawn");
        // Application::Frame saves the picture when its frame count equals `frames`, counting from
        // 1; with 0 that moment would never come.
        if (o.frames <= 0) return Refuse("--screenshot needs --frames N (the frame to save)");
        // A bare file name has an empty parent path and means the current folder, so there is no
        // folder to test.
        fs::path folder = fs::path(o.screenshot).parent_path();
        if (!folder.empty() && !fs::is_directory(folder, ec))
            return Refuse("--screenshot: folder '" + folder.string() + "' does not exist");
        if (fs::is_directory(o.screenshot, ec))
            return Refuse("--screenshot: '" + o.screenshot + "' is a folder, not a file name");
    }
    // Without a display SDL would fall back to drawing off-screen, and the game would run
    // forever showing nothing.
    if (!o.headless && !o.autoplay && o.screenshot.empty() && !HasDisplay(env))
        return Refuse(
            "no display to show the game (DISPLAY is not set): run it in a desktop session, "
            "or watch a bot play with --headless --autoplay");
    // Autoplay and screenshot runs get here without HasDisplay being asked.
    return {true, 0};
}

}  // namespace platform
