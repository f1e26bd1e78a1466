// A player may pull the plug at any moment: a process killed in the middle of saving must leave a
// profile that verifies and holds at least every game it reported as saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progression/PlayerData.h"
#include "progression/StorageUtility.h"

namespace {

// Saves the profile again and again, one more game each time, and reports every finished save on `out`.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int out) {
    if (!platform::PlayerPrefs::Open(file)) _exit(3);
    PlayerData::ResetForTests();
    PlayerData& profile = PlayerData::Instance();
    for (;;) {
        profile.gameCount += 1;
        profile.killCount += 3;
        profile.displayName = "Player " + std::to_string(profile.gameCount);
        if (profile.SaveToJson(PlayerData::JSON_DATA_KEY)) {
            int saved = profile.gameCount;
            if (write(out, &saved, sizeof saved) != static_cast<ssize_t>(sizeof saved)) _exit(4);
        }
    }
}

TEST(ProfileKillTest, KilledMidSaveTheProfileVerifiesAndNoCounterGoesDown) {
    auto folder = std::filesystem::temp_directory_path() / ("gyro-kill-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "prefs.sqlite";
    std::mt19937 random(7);
    int lastStored = 0, lastKills = 0;
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        platform::PlayerPrefs::Close();
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SaveForever(file, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // The child gets through a few saves first, so that every trial adds progress, then it is cut
        // off at a random point of whatever it is doing.
        int reported = lastStored, value = 0;
        const int wanted = lastStored + 1 + static_cast<int>(random() % 3);
        while (reported < wanted &&
               read(pipeEnds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
            reported = value;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        while (read(pipeEnds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) reported = value;
        close(pipeEnds[0]);

        platform::ScopedLogCapture log;
        ASSERT_TRUE(platform::PlayerPrefs::Open(file));
        std::optional<std::string> text = StorageUtility::LoadText(PlayerData::JSON_DATA_KEY);
        ASSERT_TRUE(text) << "the envelope must verify";
        PlayerData::ResetForTests();
        ASSERT_TRUE(PlayerData::LoadFromJson(PlayerData::JSON_DATA_KEY));
        const PlayerData& stored = PlayerData::Instance();
        EXPECT_EQ(log->Count(platform::LogLevel::Error), 0);
        EXPECT_GE(stored.gameCount, reported) << "a save reported as done is never lost";
        EXPECT_LE(stored.gameCount, reported + 1) << "at most the save in flight is added";
        EXPECT_GE(stored.gameCount, lastStored);
        EXPECT_GE(stored.killCount, lastKills);
        EXPECT_EQ(stored.killCount, 3 * stored.gameCount) << "one save is never half applied";
        EXPECT_EQ(stored.displayName, "Player " + std::to_string(stored.gameCount));
        lastStored = stored.gameCount;
        lastKills = stored.killCount;
    }
    EXPECT_GE(lastStored, 40) << "every trial saved at least once";
    platform::PlayerPrefs::Close();
    PlayerData::ResetForTests();
    std::filesystem::remove_all(folder);
}

}  // namespace
