/*
 * Checks how a language package is chosen, loaded and read. The loaded package is static state in
 * KestoLocalization, which the fixture resets around its tests, and a test that needs a second
 * Init to choose again must call Reset itself. Some tests walk the shipped packages, some load
 * small ones built around kTable, and the damage cases break one file in a temporary copy of the
 * content. The device language comes from an override or from the locale variables of the
 * environment.
 */
#include <gtest/gtest.h>

#include <string>

#include "../platform/services/ScopedEnv.h"
#include "../platform/services/TempDir.h"
#include "KestoLocalization/LocalizationError.h"
#include "KestoLocalization/LocalizedJson.h"
#include "KestoLocalization/LocalizedRankName.h"
#include "LocalizationFixture.h"
#include "platform/core/Log.h"
#include "support/CaseName.h"

using namespace Kesto::Localization;

namespace {

// In a raw string the two backslashes stay as written, and JSON then reads them as one, so the
// value holds a backslash and an n, not a line break. The "note" member is one the loader has to
// pass over.
const char* kTable = R"({"items": [
    {"key": "two_lines", "value": "first\\nsecond"},
    {"key": "hello", "value": "Hello", "note": "ignored"}
]})";

TEST_F(LocalizationFixture, EveryPackageHasTextsFontsSizesAndSpritesForEveryKey) {
    auto settings = LocalizationSettings::LoadDefaultSettings();
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->languagePackages.size(), 3u);
    for (const auto& package : settings->languagePackages) {
        KestoLocalization::LoadLanguage(package);
        SCOPED_TRACE(package->LanguageName());
        for (std::string_view key : LocalizedJson::Keys::All) {
            // A new capture for each key keeps the error count to that key's own lookup.
            platform::ScopedLogCapture log;
            EXPECT_FALSE(KestoLocalization::GetText(key).empty()) << key;
            EXPECT_EQ(log->Count(platform::LogLevel::Error), 0) << key;
        }
        EXPECT_GT(KestoLocalization::GetFontSize("normal"), 0);
        EXPECT_GT(KestoLocalization::GetFontSize("title"), 0);
        EXPECT_TRUE(KestoLocalization::GetSprite("kill_count_bg"));
        EXPECT_FALSE(package->AppName().empty());
        EXPECT_NE(KestoLocalization::GetText(LocalizedJson::Keys::RESULT_FULL_NO).find("{0}"),
                  std::string::npos)
            << "the place is formatted into this text";
    }
    // The packages really differ: a missing translation copied from English would pass the walk above.
    KestoLocalization::LoadLanguage(settings->languagePackages[0]);
    // Kept as strings of their own, so that loading the next package cannot change what is
    // compared below.
    std::string english = KestoLocalization::GetText(LocalizedJson::Keys::T_SETTINGS);
    KestoLocalization::LoadLanguage(settings->languagePackages[1]);
    std::string simplified = KestoLocalization::GetText(LocalizedJson::Keys::T_SETTINGS);
    KestoLocalization::LoadLanguage(settings->languagePackages[2]);
    EXPECT_NE(english, simplified);
    EXPECT_NE(simplified, KestoLocalization::GetText(LocalizedJson::Keys::T_SKINS));
    EXPECT_NE(KestoLocalization::GetText(LocalizedJson::Keys::T_SETTINGS), simplified)
        << "traditional writes 設定";
}

// One device language and the LanguageName of the package it must lead to.
struct LanguageCase {
    const char* device;
    const char* package;
};

class DeviceLanguage : public LocalizationFixture, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(DeviceLanguage, PicksTheMatchingPackageOrTheDefault) {
    InitAs(GetParam().device);
    // Stops here when nothing was loaded, since the checks below dereference the package.
    ASSERT_TRUE(KestoLocalization::CurrentLanguagePackage());
    EXPECT_EQ(KestoLocalization::CurrentLanguagePackage()->LanguageName(), GetParam().package);
    // Both flags are expected to follow the package in use, not the device: "French" ends with the
    // English package, so IsEnglish must hold there.
    EXPECT_EQ(KestoLocalization::IsChinese(), std::string(GetParam().package).starts_with("Chinese"));
    EXPECT_EQ(KestoLocalization::IsEnglish(), std::string(GetParam().package) == "English");
}

// The rows cover an exact name, a name in another case ("chinesetraditional"), locale codes told
// apart by region (zh_SG is simplified, zh_HK traditional), and languages without a package, which
// fall to English.
INSTANTIATE_TEST_SUITE_P(Shipped, DeviceLanguage,
                         ::testing::Values(LanguageCase{"English", "English"},
                                           LanguageCase{"ChineseSimplified", "ChineseSimplified"},
                                           LanguageCase{"chinesetraditional", "ChineseTraditional"},
                                           LanguageCase{"zh_SG", "ChineseSimplified"},
                                           LanguageCase{"zh_HK", "ChineseTraditional"},
                                           LanguageCase{"French", "English"},
                                           LanguageCase{"Japanese", "English"}),
                         [](const auto& info) {
                             // The device alone names the case, and gtest wants each name once in
                             // a suite, so a new row needs a device string not used above.
                             const auto& c = info.param;
                             return CaseName(c.device);
                         });

// The rows show the order of the variables: LC_ALL wins over LC_MESSAGES, and that over LANG. In
// the first row zh_CN beats en_US twice; in the second LC_ALL is unset and zh_TW beats en_US. No
// language override is set here, as it would hide what the environment says.
TEST_F(LocalizationFixture, EnvironmentLocaleChoosesThePackage) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* package;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "ChineseSimplified"},
        {nullptr, "zh_TW.UTF-8", "en_US.UTF-8", "ChineseTraditional"},
        {nullptr, nullptr, "zh_HK.UTF-8", "ChineseTraditional"},
        {nullptr, nullptr, "en_AU.UTF-8", "English"},
        {nullptr, nullptr, "de_DE.UTF-8", "English"},
    };
    for (const Case& c : cases) {
        platform::testing::ScopedEnv env;
        // All four variables are written for each row, so neither the locale of the machine
        // running the test nor the row before can decide the result.
        env.Set("LANGUAGE", std::nullopt);
        // A std::string must not be built from a null pointer, so a null entry becomes nullopt
        // before it reaches the environment.
        env.Set("LC_ALL", c.lcAll ? std::optional<std::string>(c.lcAll) : std::nullopt);
        env.Set("LC_MESSAGES", c.lcMessages ? std::optional<std::string>(c.lcMessages) : std::nullopt);
        env.Set("LANG", c.lang ? std::optional<std::string>(c.lang) : std::nullopt);
        // Init keeps a package that is already loaded; without the Reset each later row would see
        // the package of the first.
        KestoLocalization::Reset();
        KestoLocalization::Init();
        EXPECT_EQ(KestoLocalization::CurrentLanguagePackage()->LanguageName(), c.package) << c.lang;
    }
}

// Calls the matching directly on settings made in code, so the expected values are positions in
// languagePackages: English is 0 and Chinese is 1. The device says "ChineseTraditional", and the
// shorter package name has to be enough.
TEST_F(LocalizationFixture, AGeneralPackageNameMatchesEveryVariantOfItsLanguage) {
    LocalizationSettings settings;
    settings.languagePackages = {Package("English", kTable), Package("Chinese", kTable)};
    settings.defaultLanguage = 0;
    std::string error;
    ASSERT_TRUE(platform::DeviceInfo::SetLanguageOverride("ChineseTraditional", error));
    platform::ScopedLogCapture log;
    EXPECT_EQ(KestoLocalization::FindLanguageIndexMatchingSystem(settings), 1);
    // The device language is logged in lower case, though the override was given with capitals.
    EXPECT_TRUE(log->Contains(platform::LogLevel::Info, "System lang: chinesetraditional"));
    ASSERT_TRUE(platform::DeviceInfo::SetLanguageOverride("French", error));
    // French matches neither package. The default moves to 1 so that an answer of 0, the first
    // package, would fail.
    settings.defaultLanguage = 1;
    EXPECT_EQ(KestoLocalization::FindLanguageIndexMatchingSystem(settings), 1)
        << "no match falls to the default";
    // The unnamed package goes in front and moves the others up by one, so Chinese is now at 2.
    // The default is back at 0, which keeps a real match apart from a fallback.
    settings.languagePackages.insert(settings.languagePackages.begin(), Package("", kTable));
    settings.defaultLanguage = 0;
    ASSERT_TRUE(platform::DeviceInfo::SetLanguageOverride("Chinese", error));
    EXPECT_EQ(KestoLocalization::FindLanguageIndexMatchingSystem(settings), 2)
        << "an unnamed package matches nothing";
}

// Follows one rule for absent keys: a lookup gives an empty value instead of throwing, and a
// missing text also leaves an error naming the key.
TEST_F(LocalizationFixture, MissingKeysAreEmptyAndLoggedAndLineBreaksStayInTheRawText) {
    KestoLocalization::LoadLanguage(Package("English", kTable));
    // Both sides hold a backslash and an n. Turning the pair into a line break is left to the text
    // components.
    EXPECT_EQ(KestoLocalization::GetText("two_lines"), "first\\nsecond") << "code gets the value unchanged";
    EXPECT_EQ(KestoLocalization::GetText("hello"), "Hello");
    platform::ScopedLogCapture log;
    EXPECT_EQ(KestoLocalization::GetText("no_such_key"), "");
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "no_such_key"));
    // The package was built in code without sprites, fonts or sizes, so these lookups run against
    // empty lists and must give null, null and 0.
    EXPECT_EQ(KestoLocalization::GetSprite("none"), nullptr);
    EXPECT_EQ(KestoLocalization::GetFont("none"), nullptr);
    EXPECT_EQ(KestoLocalization::GetFontSize("none"), 0);
}

TEST_F(LocalizationFixture, ASecondInitKeepsThePackageAndItsMaps) {
    InitAs("English");
    auto first = KestoLocalization::CurrentLanguagePackage();
    // Maps built from a package are not rebuilt for the same package: a text put in by hand survives.
    KestoLocalization::LoadLanguage(Package("Other", kTable));
    // Going to another package and back puts the texts of `first` in place again, and the Init
    // below must leave them there.
    KestoLocalization::LoadLanguage(first);
    std::string go = KestoLocalization::GetText(LocalizedJson::Keys::START_GO);
    KestoLocalization::Init();
    // Compared by identity: a second English package read from the files would be another object
    // and fail here.
    EXPECT_EQ(KestoLocalization::CurrentLanguagePackage(), first);
    EXPECT_EQ(KestoLocalization::GetText(LocalizedJson::Keys::START_GO), go);
}

// The entry carries both names, and the loaded language alone decides which one comes out.
TEST_F(LocalizationFixture, RankNamesFollowTheLanguage) {
    PlayerRankEntry entry;
    entry.name = "黄金一";
    entry.name_en = "Gold I";
    InitAs("ChineseSimplified");
    EXPECT_EQ(LocalizedRankName(entry), "黄金一");
    // Needed before the second InitAs, because Init would otherwise keep the Chinese package.
    KestoLocalization::Reset();
    InitAs("English");
    EXPECT_EQ(LocalizedRankName(entry), "Gold I");
}

// Damaged files: each case writes one broken file into a copy of the shipped packages.
struct DamageCase {
    // Relative to assets/localization, and usually the name of a shipped file, whose whole content
    // is replaced. It can differ from `named`: a broken English.json may be reported under the
    // file it points to.
    const char* file;
    const char* content;
    const char* named;   // the file the message must name
    const char* reason;  // and a word of why
};

class DamagedPackage : public LocalizationFixture, public ::testing::WithParamInterface<DamageCase> {};

// Each case starts from a full copy of the shipped packages, so the one file written over it is
// the only thing wrong, and the error has to come from there.
TEST_P(DamagedPackage, StopsTheLoadNamingTheFile) {
    platform::testing::TempDir root;
    // The recursive copy makes its own target folder but not that folder's parents, so "assets"
    // has to exist first.
    std::filesystem::create_directories(root / "assets");
    std::filesystem::copy(std::filesystem::path(GYRO_CONTENT_DIR) / "assets" / "localization",
                          root / "assets/localization", std::filesystem::copy_options::recursive);
    platform::testing::WriteFile(root / (std::string("assets/localization/") + GetParam().file),
                                 GetParam().content);
    // Must come before Init, which reads its files below this root; the fixture's TearDown points
    // it back at the shipped content.
    platform::Content::SetRoot(root.path());
    platform::ScopedLogCapture log;
    try {
        KestoLocalization::Init();
        // Reached only when Init returns normally; FAIL then leaves the test at once.
        FAIL() << "a damaged " << GetParam().file << " was accepted";
    } catch (const LocalizationError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().named), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
    }
    // The throw must leave no current package behind, not even one whose own files were read
    // before the broken one.
    EXPECT_FALSE(KestoLocalization::CurrentLanguagePackage()) << "nothing half-loaded";
}

// Each row breaks one rule: a repeated key, JSON cut short, no items, a number where a string
// belongs, no code, a negative font size, a listed file that is absent, or a default out of range
// (5 in a list of one, where only 0 exists). An absent text table is reported under its own name,
// but an absent sprite under the package that lists it.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPackage,
    ::testing::Values(
        DamageCase{"English.text.json",
                   R"({"items": [{"key": "a", "value": "x"}, {"key": "a", "value": "y"}]})",
                   "localization/English.text.json", "repeats the key \"a\""},
        DamageCase{"ChineseTraditional.text.json", "{\"items\": [",
                   "localization/ChineseTraditional.text.json", "damaged"},
        DamageCase{"English.text.json", R"({"rows": []})", "localization/English.text.json", "items"},
        DamageCase{"English.text.json", R"({"items": [{"key": "a", "value": 3}]})",
                   "localization/English.text.json", "string"},
        DamageCase{"ChineseSimplified.json", R"({"languageName": "ChineseSimplified"})",
                   "localization/ChineseSimplified.json", "\"code\""},
        DamageCase{"English.json",
                   R"({"languageName": "English", "code": "en", "appName": "A", "tmpFont": "sans",
                       "textJson": "localization/English.text.json",
                       "fontSizePairs": [{"key": "normal", "value": -4}]})",
                   "localization/English.json", "font size"},
        DamageCase{"English.json",
                   R"({"languageName": "English", "code": "en", "appName": "A", "tmpFont": "sans",
                       "textJson": "localization/Missing.text.json"})",
                   "localization/Missing.text.json", "missing"},
        DamageCase{"English.json",
                   R"({"languageName": "English", "code": "en", "appName": "A", "tmpFont": "sans",
                       "textJson": "localization/English.text.json",
                       "spritePairs": [{"key": "kill_count_bg", "value": "localization/sprites/none.svg"}]})",
                   "localization/English.json", "none.svg"},
        DamageCase{"LocalizationSettings.json",
                   R"({"defaultLanguage": 5, "languagePackages": ["localization/English.json"]})",
                   "LocalizationSettings.json", "names no package"},
        DamageCase{"LocalizationSettings.json", R"({"languagePackages": ["localization/Klingon.json"]})",
                   "localization/Klingon.json", "missing"}),
    [](const auto& info) {
        // Several rows damage the same file, English.text.json among them, so the index is part of
        // the name to keep the names apart.
        const auto& c = info.param;
        return CaseName(info.index, c.file, c.reason);
    });

// The content root exists but holds only an empty assets folder, so already the first file Init
// needs is absent.
TEST_F(LocalizationFixture, MissingSettingsStopTheStart) {
    platform::testing::TempDir root;
    std::filesystem::create_directories(root / "assets");
    platform::Content::SetRoot(root.path());
    platform::ScopedLogCapture log;
    try {
        KestoLocalization::Init();
        FAIL() << "started without settings";
    } catch (const LocalizationError& e) {
        // The whole message is compared, so a change to its wording has to be made here too.
        EXPECT_STREQ(e.what(), "Failed to load default localization settings. Please create one at first.");
    }
}

// A plain TEST without the fixture, as the path needs neither content nor a loaded package.
TEST(LocalizationSettings, DefaultAssetPathJoinsTheFolderAndTheName) {
    EXPECT_EQ(LocalizationSettings::GetDefaultAssetPath(),
              "Assets/KestoLocalization/Resources/LocalizationSettings.asset");
}

}  // namespace
