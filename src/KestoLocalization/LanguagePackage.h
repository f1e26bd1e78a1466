#pragma once
// One language: its name and code, the application's name in it, the font of text-mesh texts, the
// text table (a JSON text asset) and the sprite, font and font-size pairs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "KestoLocalization/LocalizedPair.h"

namespace Kesto::Localization {

class LanguagePackage {
  public:
    // Reads a package asset ("localization/English.json") with its text table, sprites and fonts.
    // Throws LocalizationError naming the file when the package or its table is missing or damaged,
    // or when a key appears twice.
    static std::shared_ptr<LanguagePackage> Load(std::string_view assetName);

    const std::string& LanguageName() const { return _languageName; }
    const std::string& Code() const { return _iOSCode; }
    const std::string& AppName() const { return _appName; }
    const std::shared_ptr<platform::Font>& TMP_Font() const { return _tmpFont; }
    const std::string& AssetName() const { return _assetName; }

    // A fresh parse of the text table on every call.
    std::vector<LocalizedTextPair> GetTextPairs() const;
    const std::vector<LocalizedSpritePair>& GetSpritePairs() const { return _spritePairs; }
    const std::vector<LocalizedFontPair>& GetFontPairs() const { return _fontPairs; }
    const std::vector<LocalizedFontSizePair>& GetFontSizeParis() const { return _fontSizePairs; }

    // The text table of `text` (named `fileName` in messages); throws LocalizationError when it is
    // not the expected shape or repeats a key.
    static LocalizedTextInJson ParseTextTable(std::string_view text, const std::string& fileName);

    std::string _languageName;
    std::string _iOSCode;
    std::string _appName;
    std::shared_ptr<platform::Font> _tmpFont;
    std::string _textJson;      // the table's content
    std::string _textJsonName;  // and the asset it came from
    std::vector<LocalizedSpritePair> _spritePairs;
    std::vector<LocalizedFontPair> _fontPairs;
    std::vector<LocalizedFontSizePair> _fontSizePairs;

  private:
    std::string _assetName;
};

}  // namespace Kesto::Localization
