/*
 * Collects the messages of the arena and effect validators, then parses the skin database and the
 * skin settings and adds their errors in that order. A failure in one does not stop the later
 * checks, and an empty list means none of them found a problem. The parsed values are dropped
 * here; only the messages leave.
 */
#include "scenes/ContentCheck.h"

#include "effects/EffectSettings.h"
#include "match/ArenaLoader.h"
#include "platform/resources/Resources.h"
#include "progression/Database.h"
#include "progression/DatabaseReader.h"
#include "progression/SkinManager.h"

namespace ContentCheck {

std::vector<std::string> Problems() {
    std::vector<std::string> problems = ArenaLoader::ValidateAll();
    for (std::string& problem : EffectSettings::ValidateAll()) problems.push_back(std::move(problem));

    std::string error;
    if (std::optional<std::string> text = platform::Resources::LoadText(Database::ASSET_NAME)) {
        if (!DatabaseReader::Parse(*text, Database::ASSET_NAME, error))
            problems.push_back("Skin database " + error);
    } else {
        problems.push_back(std::string("Skin database ") + Database::ASSET_NAME +
                           " is missing or unreadable");
    }
    // The display order is optional: without it no skin is listed, which the skin screen shows.
    if (std::optional<std::string> text = platform::Resources::LoadText(SkinManager::SETTINGS_ASSET)) {
        SkinManager::Settings settings;
        // The string is shared with the database check above, so its old message is removed before
        // it is used again.
        error.clear();
        if (!SkinManager::ReadSettings(*text, settings, error))
            problems.push_back(std::string("SkinManager settings ") + SkinManager::SETTINGS_ASSET +
                               " are damaged: " + error);
    }
    return problems;
}

}  // namespace ContentCheck
