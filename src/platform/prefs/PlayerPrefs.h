#pragma once
// The game's preference store, one per process. Until Open is called the first access opens the
// default file, `<data dir>/prefs.sqlite`.
#include <filesystem>
#include <string>

#include "platform/prefs/PreferenceStore.h"

namespace platform {

class PlayerPrefs {
  public:
    static constexpr const char* kFileName = "prefs.sqlite";

    static PrefsResult Open(const std::filesystem::path& file);
    static PrefsResult OpenDefault();
    // The game's start: a damaged file is moved aside and replaced by a fresh store (see
    // PreferenceStore::OpenRepairing).
    static PrefsResult OpenRepairing(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile();
    // Releases the file; unsaved changes are lost, as they would be if the process ended.
    static void Close();

    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int fallback = 0);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static PrefsResult Save();

    static PreferenceStore& Store();

  private:
    static bool& Opened();
    static PreferenceStore& Instance();
};

}  // namespace platform
