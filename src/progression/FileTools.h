#pragma once
#include <optional>
#include <string>
#include <string_view>

// Reads files shipped in the application's read-only data folder. Names that would reach outside that
// folder (absolute paths, "..", links leading out) are refused like a missing file.
class FileTools {
  public:
    // The whole file as UTF-8 text (a leading byte-order mark dropped), or nothing if it cannot be read;
    // the reason is logged with the file's name.
    static std::optional<std::string> ReadAllTextFromStreamingAsset(std::string_view assetName);
};
