/*
 * Plays whole matches through the game harness and checks their results from outside. A callback
 * takes a snapshot as each match finishes, while its tops and ranking can still be read; the
 * checks across matches run on those snapshots afterwards. The first test compares the rankings
 * with the crown and the profile counters, then reopens the same folder to see what was stored.
 * The second plays equal seeds in separate folders and expects equal outcomes.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "combat/Gyro.h"
#include "match/GameManager.h"
#include "match/RankingManager.h"
#include "support/GameHarness.h"

namespace {

// What is kept of a finished match, copied out because the ranking and the tops belong to the live
// scene.
struct MatchOutcome {
    MatchRecord record;
    std::vector<RankingEntry> ranking;
    uint64_t positionHash = 0;
};

// Boils the final positions down to one number. The order of Gyros() affects the result, so equal
// hashes call for the same order as well as the same places. With no game manager the starting
// value comes back unchanged.
uint64_t HashTops() {
    // FNV-1a over the tops' positions rounded to millimetres.
    uint64_t h = 1469598103934665603ULL;
    // Feeds in all eight bytes, lowest first. A coordinate of 1.25 becomes 1250, which is 0x4E2,
    // so the bytes are E2, 04 and six zeros.
    auto mix = [&h](int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<uint64_t>(v >> (i * 8)) & 0xFF;
            h *= 1099511628211ULL;
        }
    };
    if (GameManager* gm = GameManager::instance)
        for (Gyro* g : gm->Gyros()) {
            Vector3 p = g->transform().position();
            mix(static_cast<int64_t>(std::llround(p.x * 1000)));
            mix(static_cast<int64_t>(std::llround(p.y * 1000)));
            mix(static_cast<int64_t>(std::llround(p.z * 1000)));
        }
    return h;
}

// Each call uses its own folder, so a profile saved by one run cannot influence another.
std::vector<MatchOutcome> Play(const std::string& folder, uint64_t seed, int matches) {
    GameHarness game(folder, seed);
    std::vector<MatchOutcome> out;
    game.onMatchFinished = [&out](const MatchRecord& r) {
        MatchOutcome o;
        o.record = r;
        if (RankingManager::instance) o.ranking = RankingManager::instance->Result();
        o.positionHash = HashTops();
        out.push_back(o);
    };
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a vector.
    EXPECT_TRUE(game.PlayMatches(matches));
    return out;
}

TEST(WholeMatchTest, SeededMatchesGiveEachPlaceOnceCrownAWinnerAndStoreTheCounters) {
    std::string folder = TempFolder("whole");
    constexpr int kMatches = 6;
    std::vector<MatchOutcome> outcomes;
    int wins = 0, kills = 0, maxKills = 0;
    {
        // The inner scope ends this harness before the folder is opened again below, so the second
        // reading cannot lean on the first one's live state.
        GameHarness game(folder, 11);
        game.onMatchFinished = [&](const MatchRecord& r) {
            MatchOutcome o;
            o.record = r;
            o.ranking = RankingManager::instance->Result();
            // The crowned top is the ranking's first place.
            Gyro* crowned = nullptr;
            for (Gyro* g : GameManager::instance->Gyros())
                if (g->crown && g->crown->activeSelf()) {
                    EXPECT_EQ(crowned, nullptr) << "only one top wears the crown";
                    crowned = g;
                }
            // Stops just this callback, not the test. The match would then be missing from
            // outcomes, and the sums below would fall short too.
            ASSERT_NE(crowned, nullptr) << "match " << r.match << " crowned nobody";
            EXPECT_FALSE(crowned->IsDead());
            for (const RankingEntry& e : o.ranking)
                if (e.isValid && e.rank == 1) {
                    EXPECT_EQ(e.playerId, crowned->PlayerId());
                }
            outcomes.push_back(o);
        };
        ASSERT_TRUE(game.PlayMatches(kMatches));

        // The totals are rebuilt from the match records, independently of the profile, which has
        // to arrive at the same numbers. Invalid ranking entries are skipped, and insert()
        // returning false exposes a repeated place or top.
        for (const MatchOutcome& o : outcomes) {
            std::set<int> places, ids;
            for (const RankingEntry& e : o.ranking) {
                if (!e.isValid) continue;
                EXPECT_GE(e.rank, 1);
                EXPECT_LE(e.rank, 8);
                EXPECT_TRUE(places.insert(e.rank).second) << "place " << e.rank << " given twice";
                EXPECT_TRUE(ids.insert(e.playerId).second) << "top " << e.playerId << " placed twice";
            }
            EXPECT_TRUE(places.count(1)) << "match " << o.record.match << " has no winner";
            EXPECT_EQ(o.record.playerPlace > 0, true);
            wins += o.record.winnerIsPlayer ? 1 : 0;
            kills += o.record.playerKills;
            maxKills = std::max(maxKills, o.record.playerKills);
        }

        PlayerData& profile = PlayerData::Instance();
        EXPECT_EQ(profile.gameCount, kMatches);
        EXPECT_EQ(profile.winCount, wins);
        EXPECT_EQ(profile.killCount, kills);
        EXPECT_EQ(profile.maxKillInOneGame, maxKills);
    }
    // What was saved survives the process: a new store on the same file reads the same counters.
    GameHarness reopened(folder, 99);
    PlayerData& stored = PlayerData::Instance();
    EXPECT_EQ(stored.gameCount, kMatches);
    EXPECT_EQ(stored.winCount, wins);
    EXPECT_EQ(stored.killCount, kills);
}

// Equal seeds must agree in each match, not just the last, so a failure shows where the runs first
// parted. Positions are compared by hash, which hides differences too small to change the rounded
// millimetres.
TEST(WholeMatchTest, TheSameSeedPlaysTheSameMatches) {
    auto a = Play(TempFolder("det-a"), 5, 3);
    auto b = Play(TempFolder("det-b"), 5, 3);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].record.arena, b[i].record.arena);
        EXPECT_EQ(a[i].record.winner, b[i].record.winner);
        EXPECT_EQ(a[i].record.playerPlace, b[i].record.playerPlace);
        EXPECT_EQ(a[i].record.playerKills, b[i].record.playerKills);
        EXPECT_FLOAT_EQ(a[i].record.gameSeconds, b[i].record.gameSeconds);
        EXPECT_EQ(a[i].positionHash, b[i].positionHash) << "match " << i + 1;
    }
    // One differing match is enough, as two seeds might happen to agree somewhere. The loop is
    // bounded by both sizes because the length of c is not asserted.
    auto c = Play(TempFolder("det-c"), 6, 3);
    bool anyDifferent = false;
    for (size_t i = 0; i < c.size() && i < a.size(); ++i)
        anyDifferent |= c[i].positionHash != a[i].positionHash;
    EXPECT_TRUE(anyDifferent) << "another seed should play differently";
}

}  // namespace
