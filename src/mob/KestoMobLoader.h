#pragma once
// The SDK's settings asset, packaged with the game and looked up by name among its resources.
#include <optional>
#include <string>

#include "mob/KestoSettings.h"

namespace Kesto::Mob {

class KestoMobLoader {
  public:
    static constexpr const char* DEFAULT_ASSET_NAME = "KestoMobLoader";

    // The asset named `DEFAULT_ASSET_NAME` (a JSON file); none when it is missing or damaged, with
    // the reason logged.
    static std::optional<KestoMobLoader> Load();
    // Reads an asset's text; `source` names it in messages. None, with the reason logged, when the
    // text is not a settings asset.
    static std::optional<KestoMobLoader> Parse(const std::string& text, const std::string& source);

    // None when the asset holds no settings record.
    const std::optional<KestoSettings>& GetSettings() const { return _settings; }

  private:
    std::optional<KestoSettings> _settings;
};

}  // namespace Kesto::Mob
