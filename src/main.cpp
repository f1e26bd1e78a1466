// gyro-arena: command line and the application loop.
#include <climits>
#include <cstdio>
#include <string>

#include "platform/app/AppOptions.h"
#include "platform/app/Application.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/GameBoot.h"

using namespace platform;

namespace {

int PrintPref(const AppOptions& options) {
    if (!options.dataDir.empty()) DataDirectory::SetOverride(options.dataDir);
    PrefsResult opened = PlayerPrefs::Open(DataDirectory::Path() / PlayerPrefs::kFileName);
    if (!opened) {
        std::fprintf(stderr, "gyro-arena: %s\n", opened.message.c_str());
        return 1;
    }
    const std::string& key = *options.printPref;
    if (!PlayerPrefs::HasKey(key)) {
        std::fprintf(stderr, "gyro-arena: no preference named '%s'\n", key.c_str());
        return 1;
    }
    // An integer preference (a count) has no string form: its number is what is stored.
    const int number = PlayerPrefs::GetInt(key, INT_MIN);
    std::printf("%s\n", number != INT_MIN ? std::to_string(number).c_str() : PlayerPrefs::GetString(key).c_str());
    PlayerPrefs::Close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    ParseOutcome parsed = ParseCommandLine(argc, argv, options);
    if (!parsed.proceed) return parsed.exitCode;
    if (options.printPref) return PrintPref(options);

    Application app(options);
    std::string error;
    if (!app.Start(error)) {
        std::fprintf(stderr, "gyro-arena: %s\n", error.c_str());
        return 1;
    }
    return GameBoot::Run(app);
}
