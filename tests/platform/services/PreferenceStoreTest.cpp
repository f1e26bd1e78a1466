/*
 * Checks that preferences survive a restart and that no failure costs the player data unnoticed.
 * Most cases follow one path: open a store in a temporary folder, change values, save, then close
 * and reopen to see what reached the disk. Others first put something in the way, such as garbage
 * bytes, a foreign database or a lock held by a second SQLite connection, and compare the bytes on
 * disk before and after. The last two cover the static PlayerPrefs facade and the choice of data
 * folder, both of which touch state shared by the whole process and put it back at the end.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/CaseName.h"

namespace platform {
namespace {

using platform::testing::ReadFile;
using platform::testing::TempDir;
using platform::testing::WriteFile;

// Members are built in order and destroyed in reverse: file needs dir to exist already, and store
// goes away before dir deletes the folder under it.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    // Opening again is what the next process run does.
    PrefsResult Restart(int busyTimeoutMs = 250) {
        // Closing does not save, so whatever was not saved before this call is gone after it.
        store.Close();
        return store.Open(file, busyTimeoutMs);
    }

    ScopedLogCapture log;
    TempDir dir;
    std::filesystem::path file = dir / "nested/folder/prefs.sqlite";
    PreferenceStore store;
};

// Holds a lock on the file through a second connection, as another running copy of the game would.
class ForeignLock {
  public:
    // The prefs table must already exist in the file, because the lock is backed by a real insert.
    // A test should check ok before relying on the lock; it stays false if either statement fails.
    ForeignLock(const std::filesystem::path& file, const char* begin) {
        sqlite3_open(file.string().c_str(), &_db);
        ok = sqlite3_exec(_db, begin, nullptr, nullptr, nullptr) == SQLITE_OK &&
             sqlite3_exec(_db, "INSERT OR REPLACE INTO prefs VALUES ('other', 'x')", nullptr, nullptr,
                          nullptr) == SQLITE_OK;
    }
    ~ForeignLock() { Release(); }
    // The inserted row is rolled back, so it never becomes visible to the store. Clearing _db lets
    // the destructor run harmlessly after an explicit release.
    void Release() {
        if (_db) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(_db);
        }
        _db = nullptr;
    }
    bool ok = false;

  private:
    sqlite3* _db = nullptr;
};

TEST_F(PreferenceStoreTest, SavedValuesSurviveARestartWithTheirTypes) {
    ASSERT_TRUE(store.Open(file)) << "creates the missing folders";
    // The embedded quotes and braces check that text which is itself JSON comes back unchanged.
    store.SetString("Player", "{\"data\":\"e30=\",\"check\":\"ab\"}");
    store.SetString("name", "\xE9\x99\x80\xE8\x9E\xBA");
    store.SetString("empty", "");
    store.SetInt("KestoMob_AppLaunchCount", 3);
    // The lowest 32-bit int is written as a subtraction because 2147483648 does not fit an int
    // literal.
    store.SetInt("negative", -2147483647 - 1);
    ASSERT_TRUE(store.Save());

    ASSERT_TRUE(Restart());
    EXPECT_EQ(store.GetString("Player"), "{\"data\":\"e30=\",\"check\":\"ab\"}");
    EXPECT_EQ(store.GetString("name"), "\xE9\x99\x80\xE8\x9E\xBA");
    EXPECT_TRUE(store.HasKey("empty"));
    // A stored empty string is a value, not a missing key, so the fallback must not be used.
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_EQ(store.GetInt("KestoMob_AppLaunchCount"), 3);
    EXPECT_EQ(store.GetInt("negative"), -2147483647 - 1);
    // A value of the other type reads as the fallback, as on the phone.
    EXPECT_EQ(store.GetInt("name", 7), 7);
    EXPECT_EQ(store.GetString("KestoMob_AppLaunchCount", "none"), "none");
}

TEST_F(PreferenceStoreTest, ChangesWithoutSaveAreLostOnRestart) {
    ASSERT_TRUE(store.Open(file));
    store.SetInt("kept", 1);
    store.SetString("gone", "x");
    ASSERT_TRUE(store.Save());

    // From here the store in memory and the file disagree: reads must show the new state at once,
    // while the reopened store must show the state of the last save.
    store.SetInt("kept", 2);
    store.SetString("new", "y");
    store.DeleteKey("gone");
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("kept"), 2);
    EXPECT_FALSE(store.HasKey("gone"));

    ASSERT_TRUE(Restart());
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_FALSE(store.HasKey("new"));
    EXPECT_EQ(store.GetString("gone"), "x");
}

TEST_F(PreferenceStoreTest, DeletionsReachTheFileOnSave) {
    ASSERT_TRUE(store.Open(file));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Save());

    store.DeleteKey("a");
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(Restart());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));

    // A clear and a later set go out in one save. The order has to be kept: applied the other way
    // round, the clear would remove "after" as well.
    store.DeleteAll();
    store.SetInt("after", 4);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(Restart());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 4);
}

TEST_F(PreferenceStoreTest, KeysAndValuesAreDataNotSql) {
    ASSERT_TRUE(store.Open(file));
    // Pasted into a quoted SQL literal, this key would close it and drop the table. It reads back
    // intact only if it is handled as plain data.
    const std::string key = "x'); DROP TABLE prefs; --";
    store.SetString(key, "it's \"quoted\"");
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(Restart());
    EXPECT_EQ(store.GetString(key), "it's \"quoted\"");
}

// The parameter is the complete content of the file, byte for byte, so the same string serves as
// input and as the expected content afterwards.
class DamagedStoreFile : public PreferenceStoreTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedStoreFile, IsReportedByNameAndLeftUntouched) {
    WriteFile(file, GetParam());
    PrefsResult opened = store.Open(file);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.message.find(file.string()), std::string::npos) << opened.message;
    EXPECT_TRUE(log->Contains(LogLevel::Error, file.string()));

    // The game keeps running on memory; saving fails loudly instead of replacing the file.
    store.SetInt("KestoMob_AppLaunchCount", 1);
    EXPECT_EQ(store.GetInt("KestoMob_AppLaunchCount"), 1);
    PrefsResult saved = store.Save();
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.message.find(file.string()), std::string::npos) << saved.message;
    // The comparison comes after closing so that a write made by Close itself would be caught too.
    store.Close();
    EXPECT_EQ(ReadFile(file), GetParam());
}

// Names are looked up by parameter index, so their order must match the Values list below.
// GoogleTest wants them unique and made of letters, digits or underscores, which the raw bytes
// could not provide.
const char* const kGarbageNames[] = {"Text", "RepeatedByte", "HeaderThenNoise"};
// The explicit length 16 keeps the zero byte that ends the SQLite header text; without a length
// the string would stop before it. With 4080 bytes of noise the third sample is 4096 bytes long,
// like the second.
INSTANTIATE_TEST_SUITE_P(Garbage, DamagedStoreFile,
                         ::testing::Values(std::string("not a database at all"), std::string(4096, '\x5a'),
                                           std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f')),
                         [](const auto& info) { return std::string(kGarbageNames[info.index]); });

TEST_F(PreferenceStoreTest, DamagedPageInsideAValidHeaderIsRefused) {
    ASSERT_TRUE(store.Open(file));
    // 400 values of 100 bytes make at least 40,000 bytes, so the data must spread well beyond the
    // page that gets damaged below.
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    ASSERT_TRUE(store.Save());
    store.Close();
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 8192u);
    // Overwrites offsets 4104 to 4495, which the size check above keeps in range. The first 4096
    // bytes stay intact, so the file still starts like a proper database and the damage has to be
    // found further in.
    for (size_t i = 4096 + 8; i < 4096 + 400; ++i) bytes[i] = '\xee';  // second page's header and cells
    WriteFile(file, bytes);

    EXPECT_FALSE(store.Open(file));
    store.Close();
    EXPECT_EQ(ReadFile(file), bytes);
}

TEST_F(PreferenceStoreTest, DatabaseOfAnotherProgramIsNotTakenOver) {
    sqlite3* other = nullptr;
    // SQLite creates a missing database file but not its folders, so they are made here first.
    std::filesystem::create_directories(file.parent_path());
    sqlite3_open(file.string().c_str(), &other);
    // A healthy database that merely lacks the store's own table: it must be refused for belonging
    // to someone else, not for being broken.
    sqlite3_exec(other, "CREATE TABLE scores (v INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const std::string before = ReadFile(file);

    PrefsResult opened = store.Open(file);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.message.find(file.string()), std::string::npos);
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    store.Close();
    EXPECT_EQ(ReadFile(file), before);
}

TEST_F(PreferenceStoreTest, ExclusivelyLockedFileIsReportedAtOpen) {
    ASSERT_TRUE(store.Open(file));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    store.Close();

    // The store was closed first so that its own connection cannot stand in the way of this lock.
    // The exclusive transaction is expected to stop Open itself, not just a later save.
    ForeignLock lock(file, "BEGIN EXCLUSIVE");
    ASSERT_TRUE(lock.ok);
    // A timeout of 20 keeps the wait for the held lock short.
    PrefsResult opened = store.Open(file, 20);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.message.find("locked"), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find(file.string()), std::string::npos) << opened.message;
    EXPECT_FALSE(store.Save());

    lock.Release();
    ASSERT_TRUE(Restart());
    EXPECT_EQ(store.GetInt("a"), 1);
    // The other connection's row was rolled back, so it must not turn up here.
    EXPECT_FALSE(store.HasKey("other"));
}

TEST_F(PreferenceStoreTest, SaveWhileAnotherWriterHoldsTheFileKeepsChangesForTheNextSave) {
    ASSERT_TRUE(store.Open(file, 20));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());

    // An immediate transaction claims the right to write while the store is already open. It can
    // succeed only if the store holds no write lock of its own between saves.
    ForeignLock lock(file, "BEGIN IMMEDIATE");
    ASSERT_TRUE(lock.ok);
    store.SetInt("a", 2);
    PrefsResult saved = store.Save();
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.message.find(file.string()), std::string::npos) << saved.message;
    EXPECT_TRUE(store.HasUnsavedChanges());

    lock.Release();
    // The value is not set again: the failed save must have kept the change pending for this one
    // to write.
    EXPECT_TRUE(store.Save());
    ASSERT_TRUE(Restart());
    EXPECT_EQ(store.GetInt("a"), 2);
}

TEST_F(PreferenceStoreTest, UnusableFolderIsReportedByName) {
    // A plain file takes the place of the parent folder, so creating the folder has to fail
    // whatever rights the user running the test has.
    WriteFile(dir / "blocker", "a file where the folder should be");
    const auto blocked = dir / "blocker" / "prefs.sqlite";
    PrefsResult opened = store.Open(blocked);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.message.find(blocked.string()), std::string::npos) << opened.message;
    EXPECT_EQ(ReadFile(dir / "blocker"), "a file where the folder should be");
}

// As with the damaged files above, the parameter is the whole file content, here used to check the
// copy that is set aside.
class RepairedStoreFile : public PreferenceStoreTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RepairedStoreFile, IsKeptAsideUnderADatedNameAndAFreshStoreSaves) {
    WriteFile(file, GetParam());
    PrefsResult opened = store.OpenRepairing(file);
    ASSERT_TRUE(opened) << opened.message;
    ASSERT_FALSE(opened.keptAs.empty());
    EXPECT_EQ(opened.keptAs.parent_path(), file.parent_path());
    // The match ends after the first two digits of the date, so it does not depend on the day the
    // test runs.
    EXPECT_NE(opened.keptAs.filename().string().find("prefs.sqlite.damaged-20"), std::string::npos)
        << opened.keptAs;
    EXPECT_EQ(ReadFile(opened.keptAs), GetParam()) << "kept byte for byte";
    // Warnings and errors are added together: the repair has to produce exactly one message, which
    // the next two checks show to be a warning.
    ASSERT_EQ(log->Count(LogLevel::Warning) + log->Count(LogLevel::Error), 1) << "one message";
    EXPECT_TRUE(log->Contains(LogLevel::Warning, opened.keptAs.string()));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "a fresh store was started"));

    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    // Restart uses the plain Open, so the fresh store must be valid without a second repair.
    ASSERT_TRUE(Restart());
    EXPECT_EQ(store.GetInt("a"), 1);
}

INSTANTIATE_TEST_SUITE_P(Garbage, RepairedStoreFile,
                         ::testing::Values(std::string("not a database at all"),
                                           std::string("SQLite format 3\0", 16) + std::string(496, '\x7f')),
                         [](const auto& info) { return info.index == 0 ? "Text" : "HeaderThenNoise"; });

// The two repairs normally fall within the same second, so a time in the name cannot by itself
// keep them apart. The second must not overwrite the file kept by the first.
TEST_F(PreferenceStoreTest, RepairingTwiceInOneSecondKeepsBothDamagedFiles) {
    WriteFile(file, "first damage");
    PrefsResult first = store.OpenRepairing(file);
    ASSERT_TRUE(first);
    // The fresh store lives at the same path, so it is closed before that path is overwritten with
    // new damage.
    store.Close();
    WriteFile(file, "second damage");
    PrefsResult second = store.OpenRepairing(file);
    ASSERT_TRUE(second);
    EXPECT_NE(first.keptAs, second.keptAs);
    EXPECT_EQ(ReadFile(first.keptAs), "first damage");
    EXPECT_EQ(ReadFile(second.keptAs), "second damage");
}

TEST_F(PreferenceStoreTest, RepairLeavesGoodLockedAndForeignFilesWhereTheyAre) {
    ASSERT_TRUE(store.Open(file));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    store.Close();
    PrefsResult good = store.OpenRepairing(file);
    ASSERT_TRUE(good);
    // An empty keptAs is how the caller learns that nothing was moved aside.
    EXPECT_TRUE(good.keptAs.empty());
    EXPECT_EQ(store.GetInt("a"), 1);
    store.Close();

    ForeignLock lock(file, "BEGIN EXCLUSIVE");
    ASSERT_TRUE(lock.ok);
    PrefsResult locked = store.OpenRepairing(file, 300);
    EXPECT_FALSE(locked);
    // The problem code separates a busy file from a damaged one. Moving a locked file away would
    // take good data from the process that is using it.
    EXPECT_EQ(locked.problem, PrefsProblem::Locked);
    EXPECT_NE(locked.message.find("locked by another process"), std::string::npos) << locked.message;
    EXPECT_NE(locked.message.find("progress is not being saved"), std::string::npos) << locked.message;
    // The capture covers the whole test, so this also shows that opening the good file logged no
    // error.
    EXPECT_EQ(log->Count(LogLevel::Error), 0) << "the caller shows the message once";
    lock.Release();
    store.Close();

    const auto foreignFile = dir / "other.sqlite";
    sqlite3* other = nullptr;
    sqlite3_open(foreignFile.string().c_str(), &other);
    sqlite3_exec(other, "CREATE TABLE scores (v INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const std::string before = ReadFile(foreignFile);
    PrefsResult foreign = store.OpenRepairing(foreignFile);
    EXPECT_FALSE(foreign);
    EXPECT_EQ(foreign.problem, PrefsProblem::Foreign);
    EXPECT_EQ(ReadFile(foreignFile), before);
    // Looks through the folder that holds foreignFile, where a copy set aside next to it would
    // appear.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
}

TEST_F(PreferenceStoreTest, FailedSavesAreCountedUntilTheNextOpen) {
    ASSERT_TRUE(store.Open(file, 20));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.FailedSaves(), 0);
    {
        // The inner block bounds the lock: its destructor rolls back before the save further down,
        // which must succeed.
        ForeignLock lock(file, "BEGIN IMMEDIATE");
        ASSERT_TRUE(lock.ok);
        store.SetInt("a", 2);
        EXPECT_FALSE(store.Save());
        // Both attempts concern the same pending change, yet each counts, giving 2.
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(store.FailedSaves(), 2);
    EXPECT_NE(store.LastSaveError().find(file.string()), std::string::npos) << store.LastSaveError();
    EXPECT_TRUE(store.Save()) << "a later success does not hide the earlier loss";
    EXPECT_EQ(store.FailedSaves(), 2);
    ASSERT_TRUE(Restart());
    // Opening starts a new count, so the number describes the current session alone.
    EXPECT_EQ(store.FailedSaves(), 0);
}

// The facade's calls are static, so its store and the folder override outlive the test body. Both
// are reset at the end to keep later tests from inheriting them.
TEST(PlayerPrefs, FacadeUsesTheChosenFileAndDefaultsToTheDataFolder) {
    ScopedLogCapture log;
    TempDir dir;
    DataDirectory::SetOverride(dir / "data");
    EXPECT_EQ(PlayerPrefs::DefaultFile(), dir / "data" / "prefs.sqlite");

    ASSERT_TRUE(PlayerPrefs::OpenDefault());
    PlayerPrefs::SetString("KestoMob_AdsCheckedVersion", "0.1.0");
    PlayerPrefs::SetInt("KestoMob_AppLaunchCount", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Set after the save and never written, so the reopened file must answer 2, not 3.
    PlayerPrefs::SetInt("KestoMob_AppLaunchCount", 3);
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::Open(dir / "data" / "prefs.sqlite"));
    EXPECT_EQ(PlayerPrefs::GetString("KestoMob_AdsCheckedVersion", "0"), "0.1.0");
    EXPECT_EQ(PlayerPrefs::GetInt("KestoMob_AppLaunchCount"), 2);
    PlayerPrefs::DeleteKey("KestoMob_AdsCheckedVersion");
    EXPECT_FALSE(PlayerPrefs::HasKey("KestoMob_AdsCheckedVersion"));
    PlayerPrefs::Close();
    DataDirectory::ClearOverride();
}

TEST(DataDirectory, FollowsXdgDataHomeThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // The texts are copied because setenv may invalidate the pointers from getenv. Afterwards the
    // pointers serve only to tell an unset variable from one that was set.
    std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DataDirectory::FromEnvironment(), "/xdg/data/gyro-arena");
    // A relative XDG path is passed over in favour of HOME, exactly as if the variable were unset.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(DataDirectory::FromEnvironment(), "/home/player/.local/share/gyro-arena");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataDirectory::FromEnvironment(), "/home/player/.local/share/gyro-arena");
    DataDirectory::SetOverride("/custom");
    EXPECT_EQ(DataDirectory::Path(), "/custom");
    DataDirectory::ClearOverride();

    // A variable that was unset is removed again instead of being left as an empty string, which
    // is a different state.
    savedXdg ? setenv("XDG_DATA_HOME", xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace platform
