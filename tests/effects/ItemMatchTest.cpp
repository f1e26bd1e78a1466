// Items and mines inside a loaded match: waves on the arena's spawn points and
// the look of a mine by whose it is.
#include <gtest/gtest.h>

#include "effects/EffectTemplates.h"
#include "effects/Item.h"
#include "effects/Mine.h"
#include "match/MatchFixture.h"

namespace {

class ItemMatchTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // Registered before the match loads, so items and mines can be made by template name from
        // its first frame.
        RegisterEffectTemplates();
        LoadMatch();
    }
    size_t ItemCount() const { return world->FindObjectsOfType<Item>().size(); }
    Mine* LayMine(Gyro* owner) {
        GameObject* o = Instantiate(EffectTemplates::MINE, Vector3(0, 0, 0), Quaternion(1, 0, 0, 0));
        Mine* mine = o->GetComponent<Mine>();
        mine->owner = owner;
        // The owner is set before this frame runs, and the look is checked only after it.
        Frames(1);
        return mine;
    }
};

TEST_F(ItemMatchTest, WavesOfTwoComeEveryTenToTwentySecondsUntilTheMatchEnds) {
    StartFight();
    float firstWave = items->NextSpawnTime();
    // The slack of 0.1 covers the time that passes between scheduling the wave and reading the
    // clock here.
    EXPECT_GE(firstWave - Time::time(), ItemManager::SPAWN_ITEM_MIN_INTEVAL - 0.1f);
    EXPECT_EQ(ItemCount(), 0u);
    // At 60 frames a second this allows 21 seconds, just over the longest wait of 20.
    ASSERT_TRUE(world->RunUntil([&] { return ItemCount() > 0; }, 60 * 21));
    EXPECT_EQ(ItemCount(), 2u);
    EXPECT_GE(Time::time(), firstWave);
    Seconds(20.1f);
    EXPECT_EQ(ItemCount(), 4u);
    for (Item* item : world->FindObjectsOfType<Item>()) EXPECT_NE(item->Resource(), nullptr);

    items->OnGameEnded();
    // Longer than the longest interval, so a schedule still running would have added at least one
    // more pair.
    Seconds(25);
    EXPECT_EQ(ItemCount(), 4u) << "no waves after the end; items already out stay";
}

TEST_F(ItemMatchTest, ThePlayersMineLooksSafeAndABotsLooksDangerous) {
    Mine* own = LayMine(Player());
    EXPECT_EQ(own->FillColor(), own->safeColor);
    EXPECT_TRUE(own->safeRange->activeSelf());
    EXPECT_FALSE(own->dangerRange->activeSelf());

    Mine* enemy = LayMine(Bot(3));
    EXPECT_EQ(enemy->FillColor(), enemy->dangerColor);
    EXPECT_FALSE(enemy->safeRange->activeSelf());
    EXPECT_TRUE(enemy->dangerRange->activeSelf());
}

}  // namespace
