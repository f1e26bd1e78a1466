/*
 * Builds a language package from a JSON asset and the assets it names, and throws a
 * LocalizationError naming the file when a required part is missing or malformed. Load takes the
 * plain strings first, then the font, the text table, and the sprite, font and size pairs.
 * ReadPairs does the shared checking for the pair arrays, while a small reader for each value type
 * converts the values. The text table is kept as raw JSON and parsed again by GetTextPairs; the
 * other pairs are stored converted.
 */
#include "KestoLocalization/LanguagePackage.h"

#include <set>

#include "KestoLocalization/LocalizationError.h"
#include "platform/json/Json.h"
#include "platform/resources/Resources.h"

namespace Kesto::Localization {
namespace {

using platform::Json;

// Marked noreturn, so callers can use an optional or an iterator straight after their check
// without an else branch.
[[noreturn]] void Fail(const std::string& file, const std::string& problem) {
    throw LocalizationError("Language package \"" + file + "\" is damaged: " + problem);
}

Json ParseFile(std::string_view text, const std::string& file) {
    std::string error;
    std::optional<Json> json = platform::ParseJson(text, error);
    if (!json) Fail(file, error);
    // The callers look members up by name, so valid JSON such as a bare array or number has to
    // stop here.
    if (!json->is_object()) Fail(file, "the top level is not an object");
    return *json;
}

std::string RequiredString(const Json& object, const char* member, const std::string& file) {
    auto it = object.find(member);
    // The end test must come first, because the iterator may be dereferenced only when the member
    // exists.
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty())
        Fail(file, std::string("\"") + member + "\" must be a non-empty string");
    return it->get<std::string>();
}

// The pairs of array `member` (absent means none), each {"key": string, "value": V}; `read` turns
// one value into the pair's value or returns false when it does not fit.
template <class Pair, class Read>
std::vector<Pair> ReadPairs(const Json& object, const char* member, const std::string& file, Read read) {
    std::vector<Pair> pairs;
    auto it = object.find(member);
    if (it == object.end()) return pairs;
    if (!it->is_array()) Fail(file, std::string("\"") + member + "\" is not an array");
    // Keys are compared exactly, so "Kill" and "kill" count as two different keys within one
    // array.
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& entry = (*it)[i];
        // Positions count from zero: a problem in the third sprite pair is reported as
        // "spritePairs[2]".
        const std::string where = std::string(member) + "[" + std::to_string(i) + "]";
        // The order matters: entry["key"] is read only once the entry is known to be an object
        // that has that member.
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() ||
            !entry.contains("value"))
            Fail(file, where + " needs a string \"key\" and a \"value\"");
        Pair pair;
        pair.key = entry["key"].get<std::string>();
        if (!seen.insert(pair.key).second) Fail(file, where + " repeats the key \"" + pair.key + "\"");
        std::string problem;
        // The reader fills `problem` only when it returns false, and a pair joins the list only
        // after its value was accepted.
        if (!read(entry["value"], pair.value, problem))
            Fail(file, where + " (\"" + pair.key + "\"): " + problem);
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

bool ReadFont(const Json& value, std::shared_ptr<platform::Font>& font, std::string& problem) {
    if (!value.is_string() || value.get<std::string>().empty()) {
        problem = "a font is named by a non-empty fontconfig pattern";
        return false;
    }
    // A machine without the font still runs: texts stay empty and the lookup is logged once.
    font = platform::Font::Find(value.get<std::string>());
    return true;
}

}  // namespace

LocalizedTextInJson LanguagePackage::ParseTextTable(std::string_view text, const std::string& fileName) {
    Json json = ParseFile(text, fileName);
    // ReadPairs takes an absent array as empty, so the table's one required array is checked for
    // here. An empty array still passes.
    if (!json.contains("items")) Fail(fileName, "the text table has no \"items\" array");
    LocalizedTextInJson table;
    table.items = ReadPairs<LocalizedTextPair>(json, "items", fileName,
                                               [](const Json& value, std::string& out, std::string& problem) {
                                                   if (!value.is_string()) {
                                                       problem = "a text must be a string";
                                                       return false;
                                                   }
                                                   out = value.get<std::string>();
                                                   return true;
                                               });
    return table;
}

// Load has already parsed this same string, so a loaded package parses again without error as long
// as its public text fields are left unchanged.
std::vector<LocalizedTextPair> LanguagePackage::GetTextPairs() const {
    return ParseTextTable(_textJson, _textJsonName).items;
}

std::shared_ptr<LanguagePackage> LanguagePackage::Load(std::string_view assetName) {
    const std::string file(assetName);
    std::optional<std::string> text = platform::Resources::LoadText(assetName);
    if (!text) throw LocalizationError("Language package \"" + file + "\" is missing or unreadable");
    Json json = ParseFile(*text, file);

    auto package = std::make_shared<LanguagePackage>();
    package->_assetName = file;
    package->_languageName = RequiredString(json, "languageName", file);
    package->_iOSCode = RequiredString(json, "code", file);
    package->_appName = RequiredString(json, "appName", file);
    std::string problem;
    // An absent member becomes a null value, which ReadFont rejects as not a string. That makes
    // "tmpFont" required, even though a font that is named but not found is accepted.
    if (!ReadFont(json.contains("tmpFont") ? json["tmpFont"] : Json(), package->_tmpFont, problem))
        Fail(file, "\"tmpFont\": " + problem);

    package->_textJsonName = RequiredString(json, "textJson", file);
    std::optional<std::string> table = platform::Resources::LoadText(package->_textJsonName);
    // A missing table is reported under the package's name, since the package holds the bad
    // reference; a damaged one is reported under its own name.
    if (!table) Fail(file, "its text table \"" + package->_textJsonName + "\" is missing or unreadable");
    package->_textJson = std::move(*table);
    ParseTextTable(package->_textJson, package->_textJsonName);  // a damaged table stops the load here

    package->_spritePairs = ReadPairs<LocalizedSpritePair>(
        json, "spritePairs", file,
        [](const Json& value, std::shared_ptr<platform::Sprite>& sprite, std::string& problem) {
            if (!value.is_string()) {
                problem = "a sprite is named by its asset path";
                return false;
            }
            sprite = platform::Sprite::Load(value.get<std::string>());
            // Unlike a font, a sprite that cannot be loaded stops the whole package, so the stored
            // sprite pairs hold no null sprites.
            if (!sprite) problem = "the sprite \"" + value.get<std::string>() + "\" cannot be read";
            return sprite != nullptr;
        });
    package->_fontPairs = ReadPairs<LocalizedFontPair>(json, "fontPairs", file, ReadFont);
    package->_fontSizePairs = ReadPairs<LocalizedFontSizePair>(
        json, "fontSizePairs", file, [](const Json& value, int& size, std::string& problem) {
            // The range is tested as long long before narrowing to int. A value such as 4294967297
            // is therefore refused as above 512, where a 32-bit int could have wrapped it to 1.
            if (!value.is_number_integer() || value.get<long long>() <= 0 || value.get<long long>() > 512) {
                problem = "a font size is a whole number of points from 1 to 512";
                return false;
            }
            size = value.get<int>();
            return true;
        });
    return package;
}

}  // namespace Kesto::Localization
