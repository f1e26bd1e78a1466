#pragma once
// Text values in the preference store wrapped in a checked envelope.
#include <optional>
#include <string>

#include "progression/StorageData.h"

class StorageUtility {
  public:
    using StorageData = ::StorageData;

    // Stores Base64 of text in an envelope and writes the store to disk; false (logged, naming the key)
    // when the store could not be written.
    static bool SaveText(const std::string& key, const std::string& text);
    // The text stored under key, or nothing when the key is missing or the value is damaged. A damaged
    // value is logged with the key and the reason, and is left in the store untouched.
    static std::optional<std::string> LoadText(const std::string& key);
    static bool Contains(const std::string& key);
    static void Delete(const std::string& key);

    static bool SaveToPrefs(const std::string& key, const std::string& text);
    // The envelope under key when it is well-formed and its check matches, else nothing (logged).
    static std::optional<StorageData> LoadFromPrefs(const std::string& key);
};
