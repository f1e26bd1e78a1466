/*
 * Checks how locale strings become language names, how an override outranks the environment, how a
 * device ID is derived or stored, and which device facts can be set. DeviceInfo is used through
 * static calls whose settings outlast the call, so the tests here clear or reset what they set.
 * Environment variables belong to the whole process too and are changed through ScopedEnv. The
 * device ID tests pass in their own machine ID paths and data folder, so they don't depend on the
 * host.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/SystemLanguage.h"
#include "support/CaseName.h"

namespace platform {
namespace {

using platform::testing::ReadFile;
using platform::testing::ScopedEnv;
using platform::testing::TempDir;
using platform::testing::WriteFile;

struct LocaleCase {
    const char* locale;
    const char* language;
};

class LocaleNames : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleNames, MapToEnglishLanguageNames) {
    EXPECT_EQ(SystemLanguage::FromLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

// For Chinese the region picks the script (SG simplified; TW, HK and MO traditional), but a script
// in the locale wins, so zh-Hans-HK is simplified, and bare zh stays "Chinese". Encoding and
// modifier suffixes change nothing, and DE_de shows that letter case does not matter. C, POSIX and
// an empty locale count as English, while an unrecognised language gives "Unknown".
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleNames,
    ::testing::Values(
        LocaleCase{"zh_CN.UTF-8", "ChineseSimplified"}, LocaleCase{"zh_SG", "ChineseSimplified"},
        LocaleCase{"zh_TW.UTF-8", "ChineseTraditional"}, LocaleCase{"zh_HK.UTF-8", "ChineseTraditional"},
        LocaleCase{"zh_MO", "ChineseTraditional"}, LocaleCase{"zh-Hant", "ChineseTraditional"},
        LocaleCase{"zh-Hans-HK", "ChineseSimplified"}, LocaleCase{"zh", "Chinese"},
        LocaleCase{"zh.UTF-8", "Chinese"}, LocaleCase{"en_US.UTF-8", "English"},
        LocaleCase{"en_GB", "English"}, LocaleCase{"C", "English"}, LocaleCase{"C.UTF-8", "English"},
        LocaleCase{"POSIX", "English"}, LocaleCase{"", "English"}, LocaleCase{"ja_JP.eucJP", "Japanese"},
        LocaleCase{"ko_KR", "Korean"}, LocaleCase{"fr_FR@euro", "French"}, LocaleCase{"pt_BR", "Portuguese"},
        LocaleCase{"nb_NO.UTF-8", "Norwegian"}, LocaleCase{"DE_de", "German"},
        LocaleCase{"tlh_XX", "Unknown"}),
    [](const auto& info) {
        const auto& c = info.param;
        // gtest allows only ASCII letters, digits and underscores in a test name, so a locale with
        // dots, dashes or @ cannot be used as it stands.
        return CaseName("Locale", c.locale);
    });

TEST(SystemLanguage, EnvironmentFollowsLocalePrecedence) {
    ScopedEnv env;
    // The stronger variables are cleared first, because a value inherited from the shell that runs
    // the tests would hide LANG.
    env.Set("LANGUAGE", std::nullopt);
    env.Set("LC_ALL", std::nullopt);
    env.Set("LC_MESSAGES", std::nullopt);
    env.Set("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(SystemLanguage::FromEnvironment(), "Japanese");
    env.Set("LC_MESSAGES", "zh_TW.UTF-8");
    EXPECT_EQ(SystemLanguage::FromEnvironment(), "ChineseTraditional");
    env.Set("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(SystemLanguage::FromEnvironment(), "German");
    // LANGUAGE is a colon-separated priority list. Its first entry wins here, even over LC_ALL,
    // which still says German.
    env.Set("LANGUAGE", "zh_CN:en");
    EXPECT_EQ(SystemLanguage::FromEnvironment(), "ChineseSimplified");
    // A C locale switches translations off whatever LANGUAGE says.
    env.Set("LC_ALL", "C");
    EXPECT_EQ(SystemLanguage::FromEnvironment(), "English");
    // LANGUAGE stays set to "zh_CN:en" here, yet the answer is English: with no locale variable
    // left, the C locale applies and the list is ignored.
    env.Set("LC_ALL", std::nullopt);
    env.Set("LC_MESSAGES", std::nullopt);
    env.Set("LANG", std::nullopt);
    EXPECT_EQ(SystemLanguage::FromEnvironment(), "English");
}

TEST(DeviceInfo, LanguageOverrideAcceptsNamesAndLocalesAndRejectsOthers) {
    ScopedEnv env;
    env.Set("LANGUAGE", std::nullopt);
    // Fixes the language that shows through once the override is cleared at the end of the test.
    env.Set("LC_ALL", "en_US.UTF-8");
    std::string error;
    // Names match without regard to case, but the getter returns the canonical spelling.
    ASSERT_TRUE(DeviceInfo::SetLanguageOverride("chinesetraditional", error));
    EXPECT_EQ(DeviceInfo::SystemLanguageName(), "ChineseTraditional");
    ASSERT_TRUE(DeviceInfo::SetLanguageOverride("zh_CN", error));
    EXPECT_EQ(DeviceInfo::SystemLanguageName(), "ChineseSimplified");
    ASSERT_TRUE(DeviceInfo::SetLanguageOverride("French", error));
    EXPECT_EQ(DeviceInfo::SystemLanguageName(), "French");

    // Some of these are fine elsewhere: FromLocale turns "C" and the empty string into English and
    // itself returns "Unknown". As an override they are refused, since none of them names a
    // language.
    for (const char* bad : {"Klingon", "", "C", "Unknown", "xx_YY"}) {
        EXPECT_FALSE(DeviceInfo::SetLanguageOverride(bad, error)) << bad;
        // The message has to show the rejected value in single quotes, for example 'Klingon', so
        // that even an empty value is visible as a pair of quotes.
        std::string quoted = "'";
        quoted.append(bad).append("'");
        EXPECT_NE(error.find(quoted), std::string::npos) << error;
    }
    EXPECT_EQ(DeviceInfo::SystemLanguageName(), "French") << "a rejected value keeps the previous one";
    DeviceInfo::ClearLanguageOverride();
    EXPECT_EQ(DeviceInfo::SystemLanguageName(), "English");
}

// These are exact literals, so a change of version, identifier or product name has to be made here
// as well.
TEST(DeviceInfo, ApplicationFacts) {
    EXPECT_EQ(DeviceInfo::ApplicationVersion(), "0.1.0");
    EXPECT_EQ(DeviceInfo::PackageIdentifier(), "com.kesto.gyroarena");
    EXPECT_EQ(DeviceInfo::ProductName(), "Gyro Arena");
}

// Members are initialized in declaration order, so dir must stay above the two paths built from
// it. gtest creates a new fixture for each test, so no stored ID carries over from one to the
// next.
class DeviceIdTest : public ::testing::Test {
  protected:
    ScopedLogCapture log;
    TempDir dir;
    std::filesystem::path machineId = dir / "machine-id";
    std::filesystem::path data = dir / "data";
};

TEST_F(DeviceIdTest, DerivedFromTheMachineIdWithoutRevealingIt) {
    WriteFile(machineId, "0123456789abcdef0123456789abcdef\n");
    // The first candidate does not exist and is passed over. The later call without it must give
    // the same ID, so the result depends on the content found and not on the list of paths.
    std::string id = DeviceInfo::ComputeDeviceId({dir / "absent", machineId}, data);
    EXPECT_EQ(id.size(), 64u);
    // Searches for half of the machine ID, so that even a partial copy inside the result fails the
    // test.
    EXPECT_EQ(id.find("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DeviceInfo::ComputeDeviceId({machineId}, data), id);
    // An ID that can be derived again is not stored.
    EXPECT_FALSE(std::filesystem::exists(data / "device-id"));

    WriteFile(machineId, "fedcba9876543210fedcba9876543210\n");
    EXPECT_NE(DeviceInfo::ComputeDeviceId({machineId}, data), id);
}

TEST_F(DeviceIdTest, WithoutMachineIdARandomIdIsStoredAndReused) {
    // A machine-id file holding this word identifies no machine, so the code has to fall back to a
    // random ID kept in the data folder.
    WriteFile(machineId, "uninitialized\n");
    std::string first = DeviceInfo::ComputeDeviceId({machineId}, data);
    ASSERT_TRUE(std::filesystem::exists(data / "device-id"));
    EXPECT_EQ(DeviceInfo::ComputeDeviceId({machineId}, data), first);
    EXPECT_EQ(first.size(), 64u);

    TempDir other;
    // A different data folder gets a different ID, which shows that the fallback is not computed
    // from something both calls share.
    EXPECT_NE(DeviceInfo::ComputeDeviceId({}, other.path()), first);
}

TEST_F(DeviceIdTest, DamagedStoredIdIsReportedAndKept) {
    // With no machine ID candidates, only the stored file is left to consult, and its content is
    // not a usable ID. The caller still gets a full-length ID, the log names the file, and the
    // file keeps its content.
    WriteFile(data / "device-id", "garbage");
    std::string id = DeviceInfo::ComputeDeviceId({}, data);
    EXPECT_EQ(id.size(), 64u);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, (data / "device-id").string()));
    EXPECT_EQ(ReadFile(data / "device-id"), "garbage");
}

TEST(DeviceInfo, RendererAndNetworkFactsAreSettable) {
    // Starts from the defaults, because a test that ran earlier in the same process may have
    // changed the static values.
    DeviceInfo::Reset();
    EXPECT_EQ(DeviceInfo::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    DeviceInfo::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(DeviceInfo::InternetReachability(), NetworkReachability::NotReachable);

    EXPECT_EQ(DeviceInfo::GraphicsDeviceName(), "Null");
    DeviceInfo::SetGraphicsDeviceName("OpenGLES3");
    EXPECT_EQ(DeviceInfo::GraphicsDeviceName(), "OpenGLES3");

    EXPECT_EQ(DeviceInfo::Orientation(), ScreenOrientation::Portrait);
    // Orientation follows from the size: 1920 by 1080 is wider than tall, so portrait turns into
    // LandscapeLeft without a separate setter call.
    DeviceInfo::SetScreenSize(1920, 1080);
    EXPECT_EQ(DeviceInfo::ScreenWidth(), 1920);
    EXPECT_EQ(DeviceInfo::ScreenHeight(), 1080);
    EXPECT_EQ(DeviceInfo::Orientation(), ScreenOrientation::LandscapeLeft);

    DeviceInfo::Reset();
    EXPECT_EQ(DeviceInfo::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(DeviceInfo::ScreenWidth(), 720);
}

}  // namespace
}  // namespace platform
