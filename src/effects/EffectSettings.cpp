/*
 * Turns JSON text into checked settings and gathers readable messages about what is wrong. Both
 * parsers work on a local copy and assign the output as their last step, so a refused text leaves
 * the caller's value untouched. ValidateAll loads the files, runs those parsers and goes on after
 * a failure, so one run reports several bad files, though just the first error within each.
 */
#include "effects/EffectSettings.h"

#include "effects/EffectTemplates.h"
#include "effects/StatusEffectResource.h"
#include "platform/json/Json.h"
#include "platform/resources/Resources.h"

namespace EffectSettings {

namespace {

// Names an entry by its zero-based place, so the third one reads "spawnWeights[2]" in a message.
std::string Entry(size_t i) {
    return "spawnWeights[" + std::to_string(i) + "]";
}

}  // namespace

bool ParseItemWeights(std::string_view text, std::vector<ItemWeightEntry>& out, std::string& error) {
    std::optional<platform::Json> parsed = platform::ParseJson(text, error);
    if (!parsed) return false;
    // The lookup is made just on an object; for other JSON, end() stands in, and the next test
    // returns before list is dereferenced.
    auto list = parsed->is_object() ? parsed->find("spawnWeights") : parsed->end();
    if (!parsed->is_object() || list == parsed->end() || !list->is_array()) {
        error = "expected an object with a spawnWeights list";
        return false;
    }
    if (list->empty() || list->size() > MAX_ITEM_KINDS) {
        error = "spawnWeights must hold 1 to " + std::to_string(MAX_ITEM_KINDS) + " entries";
        return false;
    }
    std::vector<ItemWeightEntry> entries;
    for (size_t i = 0; i < list->size(); ++i) {
        const platform::Json& item = (*list)[i];
        ItemWeightEntry entry;
        if (!platform::ReadMember(item, "resource", entry.resource)) {
            error = Entry(i) + ".resource: expected the name of an effect file";
            return false;
        }
        // The range is tested after a successful read, so 1 and 1000 pass while 0 and 1001 are
        // refused.
        if (!platform::ReadMember(item, "weight", entry.weight) || entry.weight < 1 ||
            entry.weight > MAX_ITEM_WEIGHT) {
            error = Entry(i) + ".weight: expected an integer from 1 to " + std::to_string(MAX_ITEM_WEIGHT);
            return false;
        }
        entries.push_back(std::move(entry));
    }
    out = std::move(entries);
    return true;
}

bool ParseMineSettings(std::string_view text, MineSettings& out, std::string& error) {
    std::optional<platform::Json> parsed = platform::ParseJson(text, error);
    if (!parsed) return false;
    if (!parsed->is_object()) {
        error = "expected a JSON object";
        return false;
    }
    // Starts from what the caller passed in, so a member absent from the text keeps that value;
    // these are the defaults when the caller hands over a fresh MineSettings.
    MineSettings s = out;
    // The pointers lead into the copy s, not into out, so a bad third member cannot leave the
    // first two applied.
    for (auto [name, field] :
         {std::pair{"detectionRadius", &s.detectionRadius}, std::pair{"lifeTime", &s.lifeTime},
          std::pair{"collisionRadius", &s.collisionRadius}, std::pair{"explodeRadius", &s.explodeRadius}}) {
        if (!parsed->contains(name)) continue;
        // Written as !(x > 0) so that NaN, for which each comparison is false, is refused along
        // with 0 and negatives. Exactly 1000 is accepted.
        if (!platform::ReadMember(*parsed, name, *field) || !(*field > 0) || *field > MAX_MINE_VALUE) {
            error = std::string(name) + ": expected a number above 0 and at most " +
                    std::to_string(static_cast<int>(MAX_MINE_VALUE));
            return false;
        }
    }
    out = s;
    return true;
}

std::vector<std::string> ValidateAll() {
    std::vector<std::string> problems;
    auto damaged = [&](std::string_view file, const std::string& error) {
        problems.push_back("Effect file \"" + std::string(file) + "\" is damaged: " + error);
    };
    std::string error;
    std::optional<std::string> items = platform::Resources::LoadText(EffectTemplates::ITEM_SETTINGS);
    std::vector<ItemWeightEntry> weights;
    if (!items)
        problems.push_back("Effect file \"" + std::string(EffectTemplates::ITEM_SETTINGS) +
                           "\" is missing or unreadable");
    else if (!ParseItemWeights(*items, weights, error))
        damaged(EffectTemplates::ITEM_SETTINGS, error);
    // The list is still empty if the item file was missing or refused, so no resource is checked
    // then. A resource named by two entries is read twice, and reported twice if bad.
    for (const ItemWeightEntry& entry : weights) {
        std::optional<std::string> text = platform::Resources::LoadText(entry.resource);
        StatusEffectResource resource;
        if (!text)
            problems.push_back("Effect file \"" + entry.resource + "\" (named in " +
                               EffectTemplates::ITEM_SETTINGS + ") is missing or unreadable");
        else if (error.clear(); !resource.ReadFromJson(*text, error))
            damaged(entry.resource, error);
    }
    // The mine keeps its defaults when its file is absent; a present file must be sound.
    if (std::optional<std::string> mine = platform::Resources::LoadText(EffectTemplates::MINE_SETTINGS)) {
        MineSettings settings;
        // The string is shared by the checks above, so it is emptied before the next parser uses
        // it.
        error.clear();
        if (!ParseMineSettings(*mine, settings, error)) damaged(EffectTemplates::MINE_SETTINGS, error);
    }
    return problems;
}

}  // namespace EffectSettings
