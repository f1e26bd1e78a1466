/*
 * Checks status effects from three sides: the pools that hand them out and take them back, the
 * JSON assets that name their kind and icon, and a live Gyro that runs them frame by frame. The
 * hosted tests start an effect from an asset, advance the clock in small steps and look the effect
 * up again in the top's active list. The pools are reached through static functions and outlast a
 * single test, so tests that count a pool compare with a count taken just before. The content root
 * is shared in the same way, and tests that set it also clear it.
 */
#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "effects/EffectsFixture.h"
#include "effects/LandMinesBuff.h"
#include "effects/LandMinesBuffPool.h"
#include "effects/PoolManager.h"
#include "effects/SpeedUpBuff.h"
#include "effects/SpeedUpBuffPool.h"
#include "effects/StunnedDebuff.h"
#include "effects/StunnedDebuffPool.h"
#include "effects/WeaponCircleBuff.h"
#include "effects/WeaponCircleBuffPool.h"
#include "platform/render/Sprite.h"
#include "support/CaseName.h"

namespace {

// Step length for Seconds. At about 0.017 s it is far smaller than the margins of 0.1 s and more
// that the tests leave around an expected end.
constexpr float kFrame = 1.0f / 60.0f;

// Pairs a kind with the class its pool must hand out. The text of typeid names differs between
// compilers, so the expected name is also taken from typeid and never spelled out.
struct PoolCase {
    StatusEffectType type;
    const char* expectedClass;  // nullptr: no pool
};

class PoolManagerTest : public ::testing::TestWithParam<PoolCase> {};

TEST_P(PoolManagerTest, TakesFromThePoolOfTheKindAndGivesBackToIt) {
    const PoolCase& c = GetParam();
    StatusEffect* effect = PoolManager::GetPooledStatusEffect(c.type);
    if (!c.expectedClass) {
        EXPECT_EQ(effect, nullptr);
        return;
    }
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetStatusEffectType(), c.type);
    // Dereferencing a polymorphic pointer makes typeid report the real class of the object. This
    // catches a pool that holds the wrong class even if its objects claim the right kind.
    EXPECT_STREQ(typeid(*effect).name(), c.expectedClass);
    PoolManager::ReleaseStatusEffectToPool(effect);
    // The pool hands out the most recently released object first. Other tests below rely on this
    // to know which object they will get.
    EXPECT_EQ(PoolManager::GetPooledStatusEffect(c.type), effect)
        << "the released effect is the next one out";
    // Given back again so that the shared pool does not lose an object to this test.
    PoolManager::ReleaseStatusEffectToPool(effect);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PoolManagerTest,
    ::testing::Values(PoolCase{StatusEffectType::Stunned, typeid(StunnedDebuff).name()},
                      PoolCase{StatusEffectType::LandMines, typeid(LandMinesBuff).name()},
                      PoolCase{StatusEffectType::WeaponCircle, typeid(WeaponCircleBuff).name()},
                      PoolCase{StatusEffectType::SpeedUp, typeid(SpeedUpBuff).name()},
                      PoolCase{StatusEffectType::None, nullptr},
                      PoolCase{static_cast<StatusEffectType>(7), nullptr}),
    [](const auto& info) {
        // The test framework needs a distinct name for each case; the kind serves, since no kind
        // is listed twice.
        const auto& c = info.param;
        return CaseName("Type", StatusEffectTypeName(c.type));
    });

// Filled when a match loads: that many effects of every kind come out at once,
// none made there and then, and a second fill makes none either.
TEST(PoolManagerFillTest, FilledAheadEveryKindHandsOutThatManyWithoutMakingMore) {
    constexpr int kAtOnce = 12;
    struct Case {
        StatusEffectType type;
        // The pools are separate classes, so a plain function pointer gives the table one way to
        // read how many objects each has made so far.
        int (*made)();
    };
    const Case cases[] = {
        {StatusEffectType::Stunned, [] { return StunnedDebuffPool::Pool().countAll(); }},
        {StatusEffectType::LandMines, [] { return LandMinesBuffPool::Pool().countAll(); }},
        {StatusEffectType::WeaponCircle, [] { return WeaponCircleBuffPool::Pool().countAll(); }},
        {StatusEffectType::SpeedUp, [] { return SpeedUpBuffPool::Pool().countAll(); }},
    };
    PoolManager::Fill(kAtOnce);
    for (const Case& c : cases) {
        SCOPED_TRACE(StatusEffectTypeName(c.type));
        // Taken after the first fill, since earlier tests may already have made objects in this
        // pool. Only growth from here on would show that something new was built.
        const int made = c.made();
        PoolManager::Fill(kAtOnce);
        EXPECT_EQ(c.made(), made);
        // A set of pointers: if the pool handed out one object twice, the size would fall below
        // 12.
        std::set<StatusEffect*> out;
        for (int i = 0; i < kAtOnce; ++i) out.insert(PoolManager::GetPooledStatusEffect(c.type));
        EXPECT_EQ(out.size(), static_cast<size_t>(kAtOnce));
        EXPECT_EQ(c.made(), made);
        for (StatusEffect* effect : out) PoolManager::ReleaseStatusEffectToPool(effect);
    }
}

// Claims to be a speed-up but is not one; must never land in the speed-up pool.
class ImpostorEffect : public StatusEffect {
  public:
    void EndEffect(Gyro*) override {}
    StatusEffectType GetStatusEffectType() const override { return StatusEffectType::SpeedUp; }
};

TEST(PoolManagerReleaseTest, IgnoresAnEffectWhoseClassDoesNotMatchItsKind) {
    // May be above zero because of earlier tests, so the check is that it does not change.
    int before = SpeedUpBuffPool::Pool().countInactive();
    // Lives on the stack. Had the pool accepted it, the pool would keep a pointer to an object
    // that is gone when the test ends, and would hand it out as a SpeedUpBuff.
    ImpostorEffect impostor;
    PoolManager::ReleaseStatusEffectToPool(&impostor);
    EXPECT_EQ(SpeedUpBuffPool::Pool().countInactive(), before);
}

TEST(PoolManagerReleaseTest, ReleasingTheSameEffectTwiceIsReported) {
    platform::ScopedLogCapture log;
    StatusEffect* effect = PoolManager::GetPooledStatusEffect(StatusEffectType::WeaponCircle);
    PoolManager::ReleaseStatusEffectToPool(effect);
    // The second release must be noticed, since one object listed twice could later be handed to
    // two users at once.
    PoolManager::ReleaseStatusEffectToPool(effect);
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "already released to pool"));
}

TEST(StatusEffectTypeTest, NamesKindsAndNumbersTheRest) {
    EXPECT_EQ(StatusEffectTypeName(StatusEffectType::None), "None");
    EXPECT_EQ(StatusEffectTypeName(StatusEffectType::LandMines), "LandMines");
    EXPECT_EQ(StatusEffectTypeName(static_cast<StatusEffectType>(9)), "9");
}

TEST(StatusEffectProgressTest, AnEffectWithoutADurationReportsNoProgressLeft) {
    // Made directly rather than started by a host, so its lifeTime is 0. Progress as a share of
    // the lifetime would divide by zero here; the expected answer is 0.
    WeaponCircleBuff effect;
    EXPECT_EQ(effect.lifeTime, 0);
    EXPECT_EQ(effect.RemainProgress(), 0);
    EXPECT_FALSE(effect.Active());
}

TEST(StatusEffectResourceTest, LoadsTheShippedAssetsOnce) {
    platform::Content::SetRoot(GYRO_CONTENT_DIR);
    StatusEffectResource* mines = StatusEffectResource::Load("effects/land_mines.json");
    ASSERT_NE(mines, nullptr);
    EXPECT_EQ(mines->statusEffectType, StatusEffectType::LandMines);
    EXPECT_EQ(mines->prefab, EffectTemplates::MINE);
    // The same pointer comes back, so a loaded asset can be told apart by address, as the
    // recycling test below does with its own resource.
    EXPECT_EQ(StatusEffectResource::Load("effects/land_mines.json"), mines);
    platform::Content::ClearRoot();
}

TEST(StatusEffectResourceTest, RejectsDamagedAssetText) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c :
         {Case{"{\"statusEffectType\": \"Flying\"}", "unknown statusEffectType \"Flying\""},
          Case{"{\"icon\": \"x\"}", "missing statusEffectType"}, Case{"[1, 2]", "expected a JSON object"},
          Case{"{\"statusEffectType\": 99}", "statusEffectType 99 is not a kind of status effect"},
          Case{"{\"statusEffectType\": -1}", "statusEffectType -1 is not a kind of status effect"}}) {
        // A new object for each text, so the check for None shows that the rejected text left no
        // kind behind, including the cases where a number such as 99 was read and then refused.
        StatusEffectResource r;
        std::string error;
        EXPECT_FALSE(r.ReadFromJson(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(r.statusEffectType, StatusEffectType::None);
    }
}

// Every effect that an item can give shows its own drawn icon, and the stun a
// collision gives shows one too; a missing file would leave a lettered square.
TEST(StatusEffectResourceTest, EveryShippedEffectNamesAnIconThatDecodes) {
    // Counts errors over the whole loop, so a problem logged while loading either an asset or its
    // icon fails the test even when a pointer came back.
    platform::ScopedLogCapture log;
    platform::Content::SetRoot(GYRO_CONTENT_DIR);
    for (const char* name : {"speed_up", "land_mines", "weapon_circle", "stunned"}) {
        StatusEffectResource* r = StatusEffectResource::Load(std::string("effects/") + name + ".json");
        ASSERT_NE(r, nullptr) << name;
        ASSERT_FALSE(r->icon.empty()) << name;
        std::shared_ptr<platform::Sprite> icon = platform::Sprite::Load(r->icon);
        ASSERT_NE(icon, nullptr) << r->icon;
        EXPECT_GT(icon->rect().width, 0) << r->icon;
        EXPECT_EQ(icon->rect().width, icon->rect().height) << r->icon << " is drawn square";
    }
    EXPECT_EQ(log->Count(platform::LogLevel::Error), 0);
    platform::Content::ClearRoot();
}

TEST(StatusEffectResourceTest, AMissingAssetGivesNothing) {
    platform::ScopedLogCapture log;
    platform::Content::SetRoot(GYRO_CONTENT_DIR);
    EXPECT_EQ(StatusEffectResource::Load("effects/no_such_effect.json"), nullptr);
    EXPECT_GE(log->Count(platform::LogLevel::Error), 1);
    platform::Content::ClearRoot();
}

class HostedEffectTest : public EffectsFixture {
  protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        top = SpawnGyro(Vector3(0, 0, 0));
    }
    // Finds the active effect of one kind, or nullptr if there is none, and fails the test when
    // the kind is active more than once. The comma joins the assignment and the count into one
    // statement, so both happen only on a match.
    StatusEffect* Only(StatusEffectType type) {
        StatusEffect* found = nullptr;
        int n = 0;
        for (StatusEffect* e : top->ActiveEffects())
            if (e->GetStatusEffectType() == type) found = e, ++n;
        EXPECT_LE(n, 1) << "the same kind never stacks";
        return found;
    }
    Gyro* top = nullptr;
};

TEST_F(HostedEffectTest, ASecondSpeedUpRefreshesTheFirstAndTheTopSlowsOnlyWhenItEnds) {
    top->StartStatusEffect(Asset("speed_up"));
    EXPECT_FLOAT_EQ(top->CurrentSpeed(), Gyro::DEFAULT_SPEED * Gyro::ITEM_SPEED_UP_SCALE);
    Seconds(6, kFrame);
    StatusEffect* first = Only(StatusEffectType::SpeedUp);
    ASSERT_NE(first, nullptr);
    // 10 s of lifetime minus 6 s leaves 4; the tolerance allows for up to about three frames of
    // rounding.
    EXPECT_NEAR(first->RemainTime(), 4, 0.05f);

    top->StartStatusEffect(Asset("speed_up"));
    EXPECT_EQ(top->ActiveEffects().size(), 1u);
    EXPECT_EQ(Only(StatusEffectType::SpeedUp), first);
    // A refresh starts the time over instead of adding to it: the 4 s left become 10, not 14.
    EXPECT_FLOAT_EQ(first->RemainTime(), SpeedUpBuff::DEFAULT_LIFE_TIME);
    EXPECT_FLOAT_EQ(first->lifeTime, SpeedUpBuff::DEFAULT_LIFE_TIME);

    // This is 15.8 s after the first start, well past its original end at 10 s, so the boosted
    // speed can only come from the refresh. Another 0.4 s goes past the refreshed end.
    Seconds(9.8f, kFrame);
    EXPECT_FLOAT_EQ(top->CurrentSpeed(), 4.8f) << "still running on the refreshed time";
    Seconds(0.4f, kFrame);
    EXPECT_TRUE(top->ActiveEffects().empty());
    EXPECT_FLOAT_EQ(top->CurrentSpeed(), Gyro::DEFAULT_SPEED);
}

TEST_F(HostedEffectTest, DeathEndsEveryEffectAndGivesTheNormalSpeedBack) {
    top->StartStatusEffect(Asset("speed_up"));
    top->StartStatusEffect(Asset("weapon_circle"));
    // Kept before the death, because afterwards the active list is empty and can no longer give
    // the pointer.
    StatusEffect* speedUp = Only(StatusEffectType::SpeedUp);
    Frames(3);
    top->Die();
    EXPECT_TRUE(top->ActiveEffects().empty());
    EXPECT_FLOAT_EQ(top->CurrentSpeed(), Gyro::DEFAULT_SPEED);
    EXPECT_FALSE(top->speedUpVfx->activeSelf());
    EXPECT_EQ(SpeedUpBuffPool::Get(), speedUp) << "the ended effect went back to its pool";
    // The check above took the effect out of its pool, so it is handed back here.
    SpeedUpBuffPool::Release(static_cast<SpeedUpBuff*>(speedUp));
}

TEST_F(HostedEffectTest, ARecycledEffectReportsItsNewAssetAndAFullBar) {
    // Same kind as the shipped asset but another object, so the reused effect has to show which of
    // the two it was last started from.
    StatusEffectResource other;
    other.statusEffectType = StatusEffectType::WeaponCircle;
    top->StartStatusEffect(Asset("weapon_circle"));
    StatusEffect* used = Only(StatusEffectType::WeaponCircle);
    // Past the 10 s lifetime, so the effect has ended and is back in its pool before the second
    // start.
    Seconds(10.2f, kFrame);
    ASSERT_TRUE(top->ActiveEffects().empty());

    top->StartStatusEffect(&other);
    StatusEffect* again = Only(StatusEffectType::WeaponCircle);
    EXPECT_EQ(again, used);
    EXPECT_EQ(again->resource, &other);
    // A full bar needs both the start time and the lifetime set anew; values left from the first
    // run would show an effect that has already ended.
    EXPECT_FLOAT_EQ(again->RemainProgress(), 1);
    EXPECT_TRUE(again->Active());
}

TEST_F(HostedEffectTest, AStunIsCappedAndOneFromAnItemGetsTheDefaultLength) {
    StunnedDebuff* stun = static_cast<StunnedDebuff*>(Asset("stunned")->GetPooledStatusEffect());
    // Set before StartEffect, because starting is what applies the cap: 5 becomes 3.
    stun->lifeTime = 5;
    stun->StartEffect(top);
    EXPECT_FLOAT_EQ(stun->lifeTime, StunnedDebuff::MAX_STUNNED_TIME);
    EXPECT_FLOAT_EQ(stun->RemainTime(), 3);
    // This effect was started by hand and is not in the top's list, so no host will give it back.
    PoolManager::ReleaseStatusEffectToPool(stun);

    // Nobody sets a lifeTime on this one, which is the case where StartEffect fills in the
    // default.
    StunnedDebuff fresh;
    fresh.StartEffect(top);
    EXPECT_FLOAT_EQ(fresh.lifeTime, StunnedDebuff::DEFAULT_LIFE_TIME);
    EXPECT_LE(fresh.lifeTime, StunnedDebuff::MAX_STUNNED_TIME);
    EXPECT_FLOAT_EQ(fresh.RemainProgress(), 1);
}

TEST_F(HostedEffectTest, AStunRunsForItsCappedTime) {
    StunnedDebuff* stun = static_cast<StunnedDebuff*>(Asset("stunned")->GetPooledStatusEffect());
    // The release keeps this value, and since the last effect released is the first out, the top
    // receives a stun that asks for 5 s. It is still active at 2.9 s and gone at 3.1 s, so it ran
    // for 3.
    stun->lifeTime = 5;
    PoolManager::ReleaseStatusEffectToPool(stun);  // the host takes this one next
    top->StartStatusEffect(Asset("stunned"));
    ASSERT_EQ(Only(StatusEffectType::Stunned), stun);
    Seconds(2.9f, kFrame);
    EXPECT_TRUE(stun->Active());
    Seconds(0.2f, kFrame);
    EXPECT_EQ(Only(StatusEffectType::Stunned), nullptr);
    // The effect has left the top by now, but the pointer can still be read because the pool keeps
    // its objects.
    EXPECT_FLOAT_EQ(stun->lifeTime, 3);
}

TEST_F(HostedEffectTest, EffectsEndingInTheSameFrameAreAllRemoved) {
    // Both start in the same frame and last 10 s, so they also end in the same frame. Removing one
    // from the active list must not make the update pass over the other.
    top->StartStatusEffect(Asset("speed_up"));
    top->StartStatusEffect(Asset("weapon_circle"));
    ASSERT_EQ(top->ActiveEffects().size(), 2u);
    Seconds(9.9f, kFrame);
    EXPECT_EQ(top->ActiveEffects().size(), 2u);
    Seconds(0.2f, kFrame);
    EXPECT_TRUE(top->ActiveEffects().empty());
}

TEST_F(HostedEffectTest, AKindWithoutAPoolIsReportedAndNothingAdded) {
    // A resource that nothing was read into has the kind None, for which there is no pool.
    StatusEffectResource none;
    top->StartStatusEffect(&none);
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "No pooled status effect for type: None"));
    EXPECT_TRUE(top->ActiveEffects().empty());
}

TEST_F(HostedEffectTest, LandMinesLayThreeMinesInTenSecondsAndNoneAfter) {
    top->StartStatusEffect(Asset("land_mines"));
    auto* buff = static_cast<LandMinesBuff*>(Only(StatusEffectType::LandMines));
    ASSERT_NE(buff, nullptr);
    float start = Time::time();
    EXPECT_NEAR(buff->NextMineTime(), start + LandMinesBuff::TIME_PER_MINE, 1e-4f);

    // Mines are due every 3.2 s. There is none at 3.1 s, one at 3.3 s, and at 3.3 + 6.6 = 9.9 s
    // the ones from 3.2, 6.4 and 9.6 are there. The effect itself is over by 10.2 s.
    Seconds(3.1f, kFrame);
    EXPECT_EQ(CountObjectsNamed(EffectTemplates::MINE), 0);
    Seconds(0.2f, kFrame);
    EXPECT_EQ(CountObjectsNamed(EffectTemplates::MINE), 1);
    for (Mine* mine : world->FindObjectsOfType<Mine>()) EXPECT_EQ(mine->owner.Get(), top);
    Seconds(6.6f, kFrame);
    EXPECT_EQ(CountObjectsNamed(EffectTemplates::MINE), 3);
    Seconds(0.3f, kFrame);
    EXPECT_EQ(Only(StatusEffectType::LandMines), nullptr);
    Seconds(2.5f, kFrame);
    // MinesLaid counts what was laid, the object count below what is still there; equal numbers
    // show that no mine has gone off.
    EXPECT_EQ(items->MinesLaid(), 3);
    EXPECT_EQ(CountObjectsNamed(EffectTemplates::MINE), 3)
        << "the owner sits on its mines without setting them off";
}

TEST_F(HostedEffectTest, ARefreshedLandMineEffectKeepsItsMineSchedule) {
    top->StartStatusEffect(Asset("land_mines"));
    auto* buff = static_cast<LandMinesBuff*>(Only(StatusEffectType::LandMines));
    Seconds(2, kFrame);
    // Still the first mine at 3.2 s. A refresh that restarted the schedule would move it to 2 +
    // 3.2 = 5.2 s.
    float scheduled = buff->NextMineTime();
    top->StartStatusEffect(Asset("land_mines"));
    EXPECT_FLOAT_EQ(buff->NextMineTime(), scheduled);
    EXPECT_FLOAT_EQ(buff->RemainTime(), LandMinesBuff::DEFAULT_LIFE_TIME);
    // Runs to 13 s, past 12.8 where a fourth mine would be due. The refreshed effect ends at 2 +
    // 10 = 12, so the count stays at 3.
    Seconds(11, kFrame);
    EXPECT_EQ(items->MinesLaid(), 3) << "mines at 3.2, 6.4 and 9.6; the effect now ends at 12";
}

}  // namespace
