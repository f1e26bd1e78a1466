#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Read-only files shipped beside the application in the content's `data/` folder. Only files inside
// that folder can be read; anything else is refused with an error naming the file.
class ShippedData {
  public:
    static std::optional<std::string> ReadText(std::string_view fileName);
};

}  // namespace platform
