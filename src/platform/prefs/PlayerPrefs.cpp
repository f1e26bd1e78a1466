#include "platform/prefs/PlayerPrefs.h"

#include "platform/prefs/DataDirectory.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace platform {

bool& PlayerPrefs::Opened() {
    static bool opened = false;
    return opened;
}

PreferenceStore& PlayerPrefs::Instance() {
    static PreferenceStore store;
    return store;
}

PreferenceStore& PlayerPrefs::Store() {
    // Opened once even when the default file fails: the store then runs in memory and Save reports it.
    if (!Opened()) OpenDefault();
    return Instance();
}

std::filesystem::path PlayerPrefs::DefaultFile() {
    return DataDirectory::Path() / kFileName;
}

PrefsResult PlayerPrefs::Open(const std::filesystem::path& file) {
    Opened() = true;
    return Instance().Open(file);
}

PrefsResult PlayerPrefs::OpenRepairing(const std::filesystem::path& file) {
    Opened() = true;
    return Instance().OpenRepairing(file);
}

PrefsResult PlayerPrefs::OpenDefault() {
    return Open(DefaultFile());
}

void PlayerPrefs::Close() {
    Instance().Close();
    Opened() = false;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    return Store().GetString(key, fallback);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    return Store().GetInt(key, fallback);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
PrefsResult PlayerPrefs::Save() {
    PrefsResult saved = Store().Save();
#if defined(__EMSCRIPTEN__)
    // A page's files live in memory; only what is written back to IndexedDB survives a reload.
    if (saved) {
        // The counts tell a page (or its test) when every save has reached IndexedDB. Two write-backs
        // in flight at once do the work twice (emscripten warns of it), so one runs at a time and
        // saves asked meanwhile ride on the next.
        EM_ASM({
            const saves =
                (window.gyroSaves = window.gyroSaves || {asked : 0, written : 0, failed : 0, busy : false});
            saves.asked++;
            if (saves.busy) return;
            const writeBack = function() {
                saves.busy = true;
                const covered = saves.asked - saves.written - saves.failed;
                FS.syncfs(
                    false, function(err) {
                        if (err) console.warn('gyro-arena: the profile could not be written back: ' + err);
                        err ? saves.failed += covered : saves.written += covered;
                        saves.busy = false;
                        if (saves.asked > saves.written + saves.failed) writeBack();
                    });
            };
            writeBack();
        });
    }
#endif
    return saved;
}

}  // namespace platform
