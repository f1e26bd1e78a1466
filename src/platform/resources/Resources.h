#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Packaged resources by name, relative to the content's `assets/` folder ("arenas/map_1.json").
// A missing or refused name is logged as an error naming the file and gives nothing.
class Resources {
  public:
    static std::optional<std::string> Load(std::string_view name);
    // The same bytes, for text assets (JSON, language tables); UTF-8 is passed through unchanged.
    static std::optional<std::string> LoadText(std::string_view name) { return Load(name); }
    static bool Exists(std::string_view name);
};

}  // namespace platform
