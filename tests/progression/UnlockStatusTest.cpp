/*
 * Checks the rules that decide whether a skin is unlocked and how far along the player is.
 * DatabaseReader makes a status from its kind name, the test sets a target and a profile counter,
 * and the status is asked again after each change. A status keeps no count of its own but reads
 * the current profile, so a profile must be created before it is queried. Kinds that follow a
 * counter share one parameterised test; the default kind, odd targets and unknown names have their
 * own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ProgressionFixture.h"
#include "progression/DatabaseReader.h"
#include "progression/PlayerData.h"

namespace {

// Pairs a kind name with the profile field it should follow. The accessor returns a reference, so
// a test can write the counter through it.
struct Kind {
    const char* kind;
    std::function<int&(PlayerData&)> counter;
};

class UnlockKindTest : public ProgressionFixture, public ::testing::WithParamInterface<Kind> {
  protected:
    // The target is fixed at 3, which lets the test place the counter below, at and above it.
    void SetUp() override {
        ProgressionFixture::SetUp();
        PlayerData::CreateDefaultData();
        status = DatabaseReader::CreateUnlockStatus(GetParam().kind);
        ASSERT_TRUE(status);
        status->targetNumber = 3;
    }
    int& Counter() { return GetParam().counter(PlayerData::Instance()); }

    std::shared_ptr<UnlockStatus> status;
};

// Covers both sides of the threshold: 2 of 3 is locked, 3 of 3 unlocks, and 6 of 3 gives a
// progress of 2.0, so a progress bar has to do its own limiting.
TEST_P(UnlockKindTest, ReadsItsCounterFromTheCurrentProfile) {
    EXPECT_STREQ(status->KindName(), GetParam().kind);
    Counter() = 2;
    EXPECT_EQ(status->GetCurrentNumber(), 2);
    EXPECT_FALSE(status->IsUnlocked());
    EXPECT_EQ(status->ProgressText(), "2/3");
    EXPECT_FLOAT_EQ(status->Progress(), 2.0f / 3.0f);

    Counter() = 3;
    EXPECT_TRUE(status->IsUnlocked());
    EXPECT_EQ(status->ProgressText(), "3/3");
    EXPECT_FLOAT_EQ(status->Progress(), 1.0f);

    Counter() = 6;
    EXPECT_TRUE(status->IsUnlocked());
    EXPECT_FLOAT_EQ(status->Progress(), 2.0f) << "progress is not capped";

    // Unlocking is never stored: a profile that loses the count locks the skin again.
    Counter() = 0;
    EXPECT_FALSE(status->IsUnlocked());
}

// Each lambda spells out int& as its return type; without it the field would be returned by value
// and could not be set. The kind name doubles as the test name, so it may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Counters, UnlockKindTest,
    ::testing::Values(
        Kind{"ConsecutiveLoginUnlock", [](PlayerData& p) -> int& { return p.consecutiveLoginDays; }},
        Kind{"GameNumberUnlock", [](PlayerData& p) -> int& { return p.gameCount; }},
        Kind{"WinNumberUnlock", [](PlayerData& p) -> int& { return p.winCount; }},
        Kind{"KillNumberUnlock", [](PlayerData& p) -> int& { return p.killCount; }},
        Kind{"MaxKillInOneGameUnlock", [](PlayerData& p) -> int& { return p.maxKillInOneGame; }},
        Kind{"RankUnlock", [](PlayerData& p) -> int& { return p.rank; }}),
    [](const auto& info) { return std::string(info.param.kind); });

using UnlockStatusTest = ProgressionFixture;

// No target is set here. The text reads "0/0", yet progress is 1 and not the result of dividing
// zero by zero.
TEST_F(UnlockStatusTest, DefaultUnlockIsOwnedFromTheStart) {
    PlayerData::CreateDefaultData();
    auto status = DatabaseReader::CreateUnlockStatus("DefaultUnlock");
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->IsUnlocked());
    EXPECT_EQ(status->GetCurrentNumber(), 0);
    EXPECT_EQ(status->ProgressText(), "0/0");
    EXPECT_FLOAT_EQ(status->Progress(), 1.0f);
}

TEST_F(UnlockStatusTest, AFreshProfileShowsNoProgressTowardsFiveMatches) {
    PlayerData::CreateDefaultData();
    auto status = DatabaseReader::CreateUnlockStatus("GameNumberUnlock");
    status->targetNumber = 5;
    EXPECT_EQ(status->ProgressText(), "0/5");
    EXPECT_FLOAT_EQ(status->Progress(), 0.0f);
    EXPECT_FALSE(status->IsUnlocked());
}

// A plain division of 4 kills would give infinity for target 0 and a negative number for -3, so
// such targets report exactly 1 instead.
TEST_F(UnlockStatusTest, ATargetOfZeroOrLessCountsAsReached) {
    PlayerData::CreateDefaultData();
    PlayerData::Instance().killCount = 4;
    auto status = DatabaseReader::CreateUnlockStatus("KillNumberUnlock");
    for (int target : {0, -3}) {
        status->targetNumber = target;
        EXPECT_FLOAT_EQ(status->Progress(), 1.0f) << "target " << target;
        EXPECT_TRUE(status->IsUnlocked());
    }
}

// The first name is a real kind with one letter too many, so matching by prefix would fail here.
// Callers get null and must check for it.
TEST_F(UnlockStatusTest, UnknownKindsAreNotGuessed) {
    EXPECT_EQ(DatabaseReader::CreateUnlockStatus("RankUnlocks"), nullptr);
    EXPECT_EQ(DatabaseReader::CreateUnlockStatus(""), nullptr);
}

}  // namespace
