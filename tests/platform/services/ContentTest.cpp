/*
 * Runs the asset and data readers against a content folder built in a temporary directory, with
 * links that lead both inside and outside it. Resources reads below the assets folder and
 * ShippedData below the data folder of the root given to SetRoot. A name that is missing or leads
 * out of its folder yields nullopt. The root is shared by the whole process, so the fixture sets
 * it before a test and clears it afterwards. The last test covers how the root is chosen when none
 * was set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/resources/Content.h"
#include "platform/resources/Resources.h"
#include "platform/resources/ShippedData.h"
#include "support/CaseName.h"

namespace platform {
namespace {

using platform::testing::TempDir;
using platform::testing::WriteFile;

class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteFile(root / "assets/arenas/map_1.json", "{\"deathHeight\":-5}");
        WriteFile(root / "data/rank.csv", "rank,name,name_en,exp\n1,\xE9\x9D\x92\xE9\x93\x9C,Bronze,100\n");
        WriteFile(dir / "secret.txt", "outside");
        // The link's own name lies inside the data folder and only its target is outside, so
        // looking at the name alone would not catch it.
        std::filesystem::create_symlink(dir / "secret.txt", root / "data/escape.csv");
        std::filesystem::create_symlink(dir.path(), root / "data/up");
        // A relative target is resolved from the link's own folder, so this leads to
        // data/rank.csv.
        std::filesystem::create_symlink("rank.csv", root / "data/alias.csv");
        Content::SetRoot(root);
    }
    void TearDown() override { Content::ClearRoot(); }

    ScopedLogCapture log;
    TempDir dir;
    // Must stay below dir, which its initialiser reads: members are built in the order they are
    // declared.
    std::filesystem::path root = dir / "content";
};

TEST_F(ContentTest, LoadsAssetsAndDataByName) {
    EXPECT_EQ(Resources::LoadText("arenas/map_1.json"), "{\"deathHeight\":-5}");
    EXPECT_TRUE(Resources::Exists("arenas/map_1.json"));
    EXPECT_EQ(ShippedData::ReadText("rank.csv"),
              "rank,name,name_en,exp\n1,\xE9\x9D\x92\xE9\x93\x9C,Bronze,100\n");
    // A link that stays inside the folder is an ordinary file.
    EXPECT_EQ(ShippedData::ReadText("alias.csv"), ShippedData::ReadText("rank.csv"));
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(ContentTest, FilesComeBackByteForByte) {
    // Empty, binary with zero bytes and line ends that a text read would touch, and one
    // larger than any stream buffer.
    std::string big(3 << 20, '\0');
    // The pattern repeats every 251 bytes, which does not divide any power-of-two buffer size, so
    // a lost or doubled block would show.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 % 251);
    // The explicit length 7 keeps the zero bytes; without it the string would end after the first
    // letter.
    const std::string cases[] = {"", std::string("a\0b\r\n\0\xff", 7), big};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "sounds/clip" + std::to_string(i) + ".wav";
        WriteFile(root / "assets" / name, cases[i]);
        EXPECT_EQ(Resources::Load(name), cases[i]) << name;
    }
}

TEST_F(ContentTest, MissingFilesAreLoggedByName) {
    EXPECT_EQ(Resources::Load("arenas/map_9.json"), std::nullopt);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "arenas/map_9.json"));
    EXPECT_EQ(ShippedData::ReadText("bonus.csv"), std::nullopt);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "bonus.csv"));
    EXPECT_FALSE(Resources::Exists("arenas"));  // a folder is not a resource
}

class DataFolderEscape : public ContentTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DataFolderEscape, IsRefusedAndLogged) {
    EXPECT_EQ(ShippedData::ReadText(GetParam()), std::nullopt);
    EXPECT_TRUE(log->Contains(LogLevel::Error, GetParam())) << GetParam();
}

// "../data/rank.csv" would come back to the real table and is refused all the same, while "."
// names the folder itself and not a file.
INSTANTIATE_TEST_SUITE_P(Names, DataFolderEscape,
                         ::testing::Values("../secret.txt", "../data/rank.csv", "sub/../rank.csv",
                                           "escape.csv", "up/secret.txt", "", ".", "/etc/passwd",
                                           "../assets/arenas/map_1.json"),
                         [](const auto& info) { return CaseName(info.index, info.param); });

TEST_F(ContentTest, AssetNamesCannotLeaveTheAssetsFolder) {
    EXPECT_EQ(Resources::Load("../data/rank.csv"), std::nullopt);
    // Joining an absolute path to a folder with std::filesystem drops the folder, so this form
    // needs its own check.
    EXPECT_EQ(Resources::Load((root / "data/rank.csv").string()), std::nullopt);
}

TEST(ContentRoot, SetRootWinsOverTheEnvironmentWhichWinsOverTheExecutableFolder) {
    const char* saved = std::getenv("GYRO_CONTENT_DIR");
    // Copied at once, since the pointer from getenv may no longer be valid after the setenv and
    // unsetenv below.
    const std::string keep = saved ? saved : "";

    setenv("GYRO_CONTENT_DIR", "/opt/gyro-content", 1);
    Content::ClearRoot();
    EXPECT_EQ(Content::Root(), "/opt/gyro-content");
    Content::SetRoot("/chosen");
    EXPECT_EQ(Content::Root(), "/chosen");
    EXPECT_EQ(Content::DataFolder(), "/chosen/data");

    unsetenv("GYRO_CONTENT_DIR");
    TempDir dir;
    const auto bin = dir / "prefix/bin";
    std::filesystem::create_directories(bin);
    EXPECT_EQ(Content::LocateFrom(bin), bin) << "nothing found: reads fail naming files beside the exe";
    std::filesystem::create_directories(dir / "prefix/share/gyro-arena/assets");
    // Seen from prefix/bin this is ../share/gyro-arena, and an assets folder in it is enough to be
    // chosen.
    EXPECT_EQ(Content::LocateFrom(bin), dir / "prefix/share/gyro-arena");
    std::filesystem::create_directories(bin / "data");
    // The share folder still exists, so this shows that a data folder beside the executable comes
    // first.
    EXPECT_EQ(Content::LocateFrom(bin), bin);

    Content::ClearRoot();
    if (saved) setenv("GYRO_CONTENT_DIR", keep.c_str(), 1);
}

}  // namespace
}  // namespace platform
