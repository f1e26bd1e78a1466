// gyro-arena: command line and the application loop.
#include <climits>
#include <cstdio>
#include <string>

#include "platform/app/AppOptions.h"
#include "platform/app/Application.h"
#include "platform/app/Interrupt.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/GameBoot.h"

using namespace platform;

namespace {

// Reads one value and leaves everything as it was: no data folder, no store file, no log.
int PrintPref(const AppOptions& options) {
    Log::SetConsole(false);  // the store's own complaint is printed below, once
    std::filesystem::path dir =
        options.dataDir.empty() ? DataDirectory::FromEnvironment() : std::filesystem::path(options.dataDir);
    PreferenceStore store;
    PrefsResult opened = store.OpenReadOnly(dir / PlayerPrefs::kFileName);
    if (!opened) {
        std::fprintf(stderr, "gyro-arena: %s\n", opened.message.c_str());
        return kExitFailure;
    }
    const std::string& key = *options.printPref;
    if (!store.HasKey(key)) {
        std::fprintf(stderr, "gyro-arena: no preference named '%s' in '%s'\n", key.c_str(),
                     store.File().string().c_str());
        return kExitFailure;
    }
    // An integer preference (a count) has no string form: its number is what is stored.
    const int number = store.GetInt(key, INT_MIN);
    std::printf("%s\n", number != INT_MIN ? std::to_string(number).c_str() : store.GetString(key).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    ParseOutcome parsed = ParseCommandLine(argc, argv, options);
    if (!parsed.proceed) return parsed.exitCode;
    if (options.printPref) return PrintPref(options);

    Interrupt::Install();
    Application app(options);
    std::string error;
    if (!app.Start(error)) {
        std::fprintf(stderr, "gyro-arena: %s\n", error.c_str());
        return kExitFailure;
    }
    return GameBoot::Run(app);
}
