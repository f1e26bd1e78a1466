#pragma once
// A run of the game's progression from scratch: an empty preference store in a temporary folder, a
// content root whose data folder starts as a copy of the shipped one (the skin assets likewise), and none of
// the run-wide tables or the profile loaded yet.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Content.h"
#include "platform/services/TempDir.h"
#include "progression/DataHelper.h"
#include "progression/Database.h"
#include "progression/PlayerData.h"
#include "progression/SkinManager.h"
#include "support/GameRun.h"

class ProgressionFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetRun();
        platform::Random::InitState(2024);
        ASSERT_TRUE(platform::PlayerPrefs::Open(dir / "prefs.sqlite"));
        std::filesystem::create_directories(dir / "data");
        std::filesystem::copy(ShippedRoot() / "data", dir / "data", std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(dir / "assets");
        for (const char* asset : {"Database.json", "SkinManager.json"})
            std::filesystem::copy_file(ShippedRoot() / "assets" / asset, dir / "assets" / asset);
        platform::Content::SetRoot(dir.path());
    }

    void TearDown() override { EndGameRun(); }

    static void ResetRun() { ResetGameRun(); }

    static std::filesystem::path ShippedRoot() { return GYRO_CONTENT_DIR; }

    void WriteData(const std::string& name, const std::string& text) {
        platform::testing::WriteFile(dir / ("data/" + name), text);
    }
    void WriteAsset(const std::string& name, const std::string& text) {
        platform::testing::WriteFile(dir / ("assets/" + name), text);
    }

    static std::string StoredPlayer() { return platform::PlayerPrefs::GetString("Player", "<missing>"); }

    platform::ScopedLogCapture log;
    platform::testing::TempDir dir;
};
