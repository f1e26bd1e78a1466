/*
 * Parses the JSON text of the skin table into a Database and refuses the whole text at the first
 * problem. Parse reads the skins, then the rank badges; each skin goes through ReadSkin, which
 * calls the readers for colours, vectors, models and the unlock condition. Every reader gets the
 * path of its parent, so a message names the exact member that failed. Most members are optional
 * and keep the default of their field when absent, but skinId, unlockStatus with its kind, and the
 * shape of a part are required.
 */
#include "progression/DatabaseReader.h"

#include <charconv>
#include <cmath>
#include <set>

#include "progression/ConsecutiveLoginUnlock.h"
#include "progression/DefaultUnlock.h"
#include "progression/GameNumberUnlock.h"
#include "progression/KillNumberUnlock.h"
#include "progression/MaxKillInOneGameUnlock.h"
#include "progression/RankUnlock.h"
#include "progression/WinNumberUnlock.h"

using platform::Json;

namespace {

// Skin ids run from 1 to the number of skins; models are a handful of shapes placed within a few units.
constexpr int kMaxSkins = 1000;
// Limits each model separately; a skin holds three of them.
constexpr size_t kMaxParts = 256;
// Bounds the absolute value of each number in a vector, which covers rotation and scale as well as
// positions.
constexpr float kMaxCoordinate = 10'000.0f;

// Collects the first problem with the path of the member it was found at.
class Problems {
  public:
    // Returns false so that a reader can record the problem and leave in one statement. Later
    // messages are dropped, which keeps the one nearest the cause.
    bool Fail(const std::string& path, const std::string& what) {
        if (message.empty()) message = path + ": " + what;
        return false;
    }
    std::string message;
};

// An absent member counts as success and leaves out as it was. A failure may leave out half
// written, which does no harm because the skin being built is then discarded.
bool ReadVector(const Json& object, const char* name, const std::string& path, Vector3& out, Problems& p) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_array() || it->size() != 3) return p.Fail(path + "." + name, "expected [x, y, z]");
    for (int i = 0; i < 3; ++i) {
        float v = 0;
        if (!platform::ReadValue((*it)[i], v) || std::fabs(v) > kMaxCoordinate)
            return p.Fail(path + "." + name,
                          "expected numbers within " + std::to_string(static_cast<int>(kMaxCoordinate)));
        out[i] = v;
    }
    return true;
}

// Takes "#RRGGBB" or "#RRGGBBAA"; an absent colour keeps the default already in out.
bool ReadColor(const Json& object, const char* name, const std::string& path, Color& out, Problems& p) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    std::string text = it->is_string() ? it->get<std::string>() : "";
    unsigned value = 0;
    // Seven characters are the # and six digits, nine add two digits of alpha. Eight digits at
    // most also keep the value within 32 bits.
    bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    if (hex) {
        auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
        // from_chars stops at the first character that is not a hex digit: "#12G456" gives 0x12
        // with end at the G, so it is refused here.
        hex = ec == std::errc() && end == text.data() + text.size();
    }
    if (!hex) return p.Fail(path + "." + name, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    // With nine characters the alpha is the lowest byte: "#FF800080" splits into the colour
    // 0xFF8000 and the alpha 0x80 / 255, about 0.5.
    out = text.size() == 7 ? Color::FromHex(value) : Color::FromHex(value >> 8, (value & 0xFF) / 255.0f);
    return true;
}

// Reads one model, a name and a list of parts. A model that is absent, or has no parts member, is
// accepted and adds no parts.
bool ReadRecipe(const Json& object, const char* name, const std::string& path, ModelRecipe& out,
                Problems& p) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    std::string at = path + "." + name;
    if (!it->is_object()) return p.Fail(at, "expected a model");
    // The result is ignored on purpose of the format: a model is accepted without a name.
    platform::ReadMember(*it, "name", out.name);
    auto parts = it->find("parts");
    if (parts == it->end()) return true;
    // Checked before the loop, so an overlong list is refused before a single part is built.
    if (!parts->is_array() || parts->size() > kMaxParts)
        return p.Fail(at + ".parts", "expected a list of at most " + std::to_string(kMaxParts) + " parts");
    for (size_t i = 0; i < parts->size(); ++i) {
        const Json& item = (*parts)[i];
        std::string partPath = at + ".parts[" + std::to_string(i) + "]";
        ModelPart part;
        if (!item.is_object() || !platform::ReadMember(item, "shape", part.shape))
            return p.Fail(partPath, "expected an object with a \"shape\"");
        // The chain stops at the first reader that fails, and that reader has already recorded its
        // message, so nothing is added here.
        if (!ReadColor(item, "color", partPath, part.color, p) ||
            !ReadVector(item, "position", partPath, part.position, p) ||
            !ReadVector(item, "rotation", partPath, part.rotation, p) ||
            !ReadVector(item, "scale", partPath, part.scale, p))
            return false;
        out.parts.push_back(std::move(part));
    }
    return true;
}

// The names must match exactly, including case. Unknown text returns false and leaves out
// unchanged, and the caller words the message.
bool ReadDisplayType(const std::string& text, UnlockDisplayType& out) {
    if (text == "None")
        out = UnlockDisplayType::None;
    else if (text == "Record")
        out = UnlockDisplayType::Record;
    else if (text == "Progress")
        out = UnlockDisplayType::Progress;
    else
        return false;
    return true;
}

// Unlike the other members of a skin this one must be present. The kind picks the class to create,
// and the remaining members are then filled in through the UnlockStatus base, so all kinds share
// the same fields.
bool ReadUnlock(const Json& object, const std::string& path, std::shared_ptr<UnlockStatus>& out,
                Problems& p) {
    auto it = object.find("unlockStatus");
    std::string at = path + ".unlockStatus";
    std::string kind;
    if (it == object.end() || !platform::ReadMember(*it, "kind", kind))
        return p.Fail(at, "missing, or without its \"kind\"");
    out = DatabaseReader::CreateUnlockStatus(kind);
    if (!out) return p.Fail(at + ".kind", "\"" + kind + "\" is not a kind of unlock condition");
    // Asking contains first tells an absent member, which keeps its default, from one of the wrong
    // type, which is an error.
    if (it->contains("unlockCondition") &&
        !platform::ReadMember(*it, "unlockCondition", out->unlockCondition))
        return p.Fail(at + ".unlockCondition", "expected a text key");
    if (it->contains("targetNumber") &&
        (!platform::ReadMember(*it, "targetNumber", out->targetNumber) || out->targetNumber < 0))
        return p.Fail(at + ".targetNumber", "expected an integer of at least 0");
    // displayType is optional: the result of the read is not checked, and the starting text is
    // itself a valid name for ReadDisplayType.
    std::string display = "None";
    platform::ReadMember(*it, "displayType", display);
    if (!ReadDisplayType(display, out->displayType))
        return p.Fail(at + ".displayType", "\"" + display + "\" is not None, Record or Progress");
    return true;
}

// Returns the finished skin, or nullptr once the problem is recorded in p. The id is checked
// first, so the other members are read only for a skin with a usable id.
std::shared_ptr<SkinData> ReadSkin(const Json& item, const std::string& path, Problems& p) {
    auto skin = std::make_shared<SkinData>();
    if (!item.is_object() || !platform::ReadMember(item, "skinId", skin->skinId) || skin->skinId < 1 ||
        skin->skinId > kMaxSkins) {
        p.Fail(path, "expected an object with an integer \"skinId\" from 1 to " + std::to_string(kMaxSkins));
        return nullptr;
    }
    if (!ReadColor(item, "color", path, skin->color, p) ||
        !ReadRecipe(item, "gyroPrefab", path, skin->gyroPrefab, p) ||
        !ReadRecipe(item, "monsterPrefab", path, skin->monsterPrefab, p) ||
        !ReadRecipe(item, "weaponSkinPrefab", path, skin->weaponSkinPrefab, p) ||
        !ReadVector(item, "monsterPosition", path, skin->monsterPosition, p) ||
        !ReadVector(item, "monsterShowcasePosition", path, skin->monsterShowcasePosition, p) ||
        !ReadUnlock(item, path, skin->unlockStatus, p))
        return nullptr;
    return skin;
}

bool ReadSkins(const Json& root, Database& database, Problems& p) {
    auto it = root.find("skins");
    if (it == root.end() || !it->is_array() || it->empty() || it->size() > size_t(kMaxSkins))
        return p.Fail("skins", "expected a list of skins (1 to " + std::to_string(kMaxSkins) + ")");
    // Kept sorted, so the check after the loop can take the lowest and highest id from its ends.
    // The skins may therefore stand in any order in the file.
    std::set<int> ids;
    for (size_t i = 0; i < it->size(); ++i) {
        std::string path = "skins[" + std::to_string(i) + "]";
        std::shared_ptr<SkinData> skin = ReadSkin((*it)[i], path, p);
        if (!skin) return false;
        // The check for gaps relies on this one. With distinct ids, a lowest of 1 and a highest
        // equal to their count leave no room for a gap: ids 1, 2 and 4 are three ids with a
        // highest of 4, so they are refused.
        if (!ids.insert(skin->skinId).second)
            return p.Fail(path + ".skinId", std::to_string(skin->skinId) + " appears twice");
        database.skins.push_back(std::move(skin));
    }
    // Random skins are drawn as 1..N, so the ids must be exactly that.
    if (*ids.begin() != 1 || *ids.rbegin() != static_cast<int>(ids.size()))
        return p.Fail("skins", "ids must run from 1 to " + std::to_string(ids.size()) + " without gaps");
    return true;
}

// The badge list may be absent or empty. Ranks must be distinct but, unlike skin ids, may have
// gaps; GetRankResource then returns nullptr for a rank without a badge.
bool ReadRanks(const Json& root, Database& database, Problems& p) {
    auto it = root.find("rankResources");
    if (it == root.end()) return true;
    if (!it->is_array()) return p.Fail("rankResources", "expected a list");
    std::set<int> ranks;
    for (size_t i = 0; i < it->size(); ++i) {
        std::string path = "rankResources[" + std::to_string(i) + "]";
        RankResource resource;
        const Json& item = (*it)[i];
        // The reads come before the range tests in the chain, so the rank is compared only after
        // it was read.
        if (!platform::ReadMember(item, "rank", resource.rank) ||
            !platform::ReadMember(item, "icon", resource.icon) || resource.rank < 1 ||
            resource.rank > kMaxSkins)
            return p.Fail(path, "expected an integer \"rank\" from 1 to " + std::to_string(kMaxSkins) +
                                    " and a string \"icon\"");
        if (!ranks.insert(resource.rank).second)
            return p.Fail(path + ".rank", std::to_string(resource.rank) + " appears twice");
        database.rankResources.push_back(std::move(resource));
    }
    return true;
}

}  // namespace

// Maps the kind text of the table to a new condition object with its default fields. A new kind of
// condition needs a line here, or every table that uses it is refused.
std::shared_ptr<UnlockStatus> DatabaseReader::CreateUnlockStatus(std::string_view kind) {
    if (kind == "DefaultUnlock") return std::make_shared<DefaultUnlock>();
    if (kind == "ConsecutiveLoginUnlock") return std::make_shared<ConsecutiveLoginUnlock>();
    if (kind == "GameNumberUnlock") return std::make_shared<GameNumberUnlock>();
    if (kind == "WinNumberUnlock") return std::make_shared<WinNumberUnlock>();
    if (kind == "KillNumberUnlock") return std::make_shared<KillNumberUnlock>();
    if (kind == "MaxKillInOneGameUnlock") return std::make_shared<MaxKillInOneGameUnlock>();
    if (kind == "RankUnlock") return std::make_shared<RankUnlock>();
    return nullptr;
}

std::shared_ptr<Database> DatabaseReader::Parse(std::string_view text, std::string_view sourceName,
                                                std::string& error) {
    std::string parseError;
    std::optional<Json> root = platform::ParseJson(text, parseError);
    // Two cases end here: text that is not JSON, where parseError explains why, and valid JSON
    // whose top level is something else, such as a list.
    if (!root || !root->is_object()) {
        error = std::string(sourceName) + ": " + (root ? "expected a JSON object" : parseError);
        return nullptr;
    }
    auto database = std::make_shared<Database>();
    Problems problems;
    // Both readers append to the same database. If either fails, this function drops the only
    // reference to it, so a half-filled table never reaches the caller.
    if (!ReadSkins(*root, *database, problems) || !ReadRanks(*root, *database, problems)) {
        // Puts the source before the path, as in: Database.json: skins[2].unlockStatus.kind: "Foo"
        // is not a kind of unlock condition. The index counts from 0, so that is the third skin.
        error = std::string(sourceName) + ": " + problems.message;
        return nullptr;
    }
    return database;
}
