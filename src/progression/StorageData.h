#pragma once
#include <optional>
#include <string>
#include <string_view>

// The envelope stored under a preference key: {"data":"<Base64>","check":"<sha256 hex of data>"}.
class StorageData {
  public:
    std::string data;
    std::string check;

    void ComputeCheck();
    // Ordinal, case-sensitive comparison of the stored check with the digest of data.
    bool IsValid() const;

    // Compact JSON with the keys in the order data, check.
    std::string ToJson() const;
    // The envelope behind a stored text, or nothing (with error saying why) when the text is not a JSON
    // object holding the string members data and check.
    static std::optional<StorageData> FromJson(std::string_view text, std::string& error);
};
