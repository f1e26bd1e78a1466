/*
 * Checks the read-only way of opening a preference store against a missing file, a valid store and
 * a file of plain text. The fixture gives the tests a folder path of their own and a helper that
 * reads a file's raw bytes. The tests that have a file take its bytes before opening and compare
 * them afterwards, and one also compares the folder's entry count, so a stray write or side file
 * shows up.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// `--print-pref` reads through a read-only store: looking must never create, repair or change anything.
class ReadOnlyStoreTest : public testing::Test {
  protected:
    // The folder is cleared but not made here: the first test needs it absent, and the others
    // create it themselves or through the store's Open. The process id keeps concurrent runs
    // apart.
    void SetUp() override {
        platform::Log::SetConsole(false);
        _dir = fs::temp_directory_path() / ("gyro-ro-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
    }
    void TearDown() override {
        fs::remove_all(_dir);
        platform::Log::SetConsole(true);
    }
    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path _dir;
};

TEST_F(ReadOnlyStoreTest, AMissingStoreIsReportedAndNothingIsCreated) {
    platform::PreferenceStore store;
    platform::PrefsResult opened = store.OpenReadOnly(_dir / "sub" / "prefs.sqlite");
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.message.find((_dir / "sub" / "prefs.sqlite").string()), std::string::npos);
    EXPECT_FALSE(fs::exists(_dir));
}

TEST_F(ReadOnlyStoreTest, ReadsStoredValuesAndLeavesTheFileAsItWas) {
    const fs::path file = _dir / "prefs.sqlite";
    {
        platform::PreferenceStore writer;
        ASSERT_TRUE(writer.Open(file));
        writer.SetString("Player", "Ada");
        writer.SetInt("level", 7);
        ASSERT_TRUE(writer.Save());
    }
    // Taken after the writer's scope has ended, so its closing cannot change the baseline.
    const std::string before = Bytes(file);
    const auto entriesBefore = std::distance(fs::directory_iterator(_dir), fs::directory_iterator());

    platform::PreferenceStore reader;
    ASSERT_TRUE(reader.OpenReadOnly(file));
    EXPECT_EQ(reader.GetString("Player"), "Ada");
    EXPECT_EQ(reader.GetInt("level"), 7);
    EXPECT_FALSE(reader.HasKey("Nope"));
    reader.SetString("Player", "Changed");
    EXPECT_FALSE(reader.Save()) << "a read-only store must not write";
    // Closed before the comparison, so that anything written on closing would be caught as well.
    reader.Close();

    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(_dir), fs::directory_iterator()), entriesBefore);
}

TEST_F(ReadOnlyStoreTest, AFileThatIsNoStoreIsRefusedUntouched) {
    fs::create_directories(_dir);
    const fs::path file = _dir / "prefs.sqlite";
    std::ofstream(file) << "not a database at all, just some text that is long enough to be read";
    const std::string before = Bytes(file);
    platform::PreferenceStore reader;
    EXPECT_FALSE(reader.OpenReadOnly(file));
    EXPECT_EQ(Bytes(file), before);
    EXPECT_FALSE(reader.OpenReadOnly(_dir)) << "a folder is not a store";
}

}  // namespace
