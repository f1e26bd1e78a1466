#pragma once
#include <string>

namespace Kesto::Mob::Internal {

// Text assets for the Android build tooling; nothing reads them while the game runs.
struct AndroidEditorSettings {
    std::string manifest;
    std::string gradleTemplate;
};

}  // namespace Kesto::Mob::Internal
