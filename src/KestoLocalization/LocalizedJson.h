/*
 * Gives the text keys names that the compiler checks, so a misspelt constant fails the build where
 * a misspelt string would only fail at lookup. Each key exists twice, once as a named constant for
 * callers and once in the array All for code that walks through the whole set. The two have to be
 * kept in step by hand.
 */
#pragma once
// The text keys the game asks for.
#include <array>
#include <string_view>

namespace Kesto::Localization {

struct LocalizedJson {
    // Static constexpr members are implicitly inline, so the header can be included anywhere
    // without a definition in a source file.
    struct Keys {
        // Each value is its constant's name in lower case. The string is what has to match a "key"
        // in a package's text table, so changing it here means changing it in the tables too.
        static constexpr const char* T_SETTINGS = "t_settings";
        static constexpr const char* T_LOADING = "t_loading";
        static constexpr const char* T_NEW_SKIN = "t_new_skin";
        static constexpr const char* T_SKINS = "t_skins";
        static constexpr const char* T_SEARCHING_OPPONENTS = "t_searching_opponents";
        static constexpr const char* T_JOINED = "t_joined";
        static constexpr const char* JOINED_BATTLE = "joined_battle";
        static constexpr const char* PLAYER_DEFAULT_NAME = "player_default_name";
        static constexpr const char* START_GO = "start_go";
        static constexpr const char* HAS_KILLED = "has_killed";
        static constexpr const char* DOUBLE_KILL = "double_kill";
        static constexpr const char* TRIPLE_KILL = "triple_kill";
        static constexpr const char* QUADRA_KILL = "quadra_kill";
        static constexpr const char* PENTA_KILL = "penta_kill";
        static constexpr const char* GOD_LIKE = "god_like";
        static constexpr const char* LEGENDARY = "legendary";
        static constexpr const char* VICTORY = "victory";
        static constexpr const char* RESULT_NO = "result_no";
        static constexpr const char* RESULT_FULL_NO = "result_full_no";
        static constexpr const char* B_REVIVE = "b_revive";
        static constexpr const char* CONGRATS_NEW_RANK = "congrats_new_rank";
        static constexpr const char* RANK_STAR = "rank_star";
        static constexpr const char* BEST_RECORD = "best_record";
        static constexpr const char* LOG_IN_7_DAYS = "log_in_7_days";
        static constexpr const char* KILL_10 = "kill_10";
        static constexpr const char* WIN_10 = "win_10";
        static constexpr const char* KILL_50 = "kill_50";
        static constexpr const char* PLAY_75_GAMES = "play_75_games";
        static constexpr const char* KILL_100 = "kill_100";
        static constexpr const char* DEFAULT_UNLOCK = "default_unlock";
        static constexpr const char* REACH_GOLD_RANK = "reach_gold_rank";
        static constexpr const char* GUIDE_HOLD_MOVE = "guide_hold_move";
        static constexpr const char* GUIDE_RELEASE = "guide_release";
        static constexpr const char* GUIDE_DEFEND = "guide_defend";
        // A new key also goes into All below, with the array size raised to match. One entry more
        // than the size does not compile, but a size larger than the list does: the spare places
        // become empty string views, which a completeness check would then look up as if they were
        // keys.
        static constexpr const char* GUIDE_ATTACK = "guide_attack";

        // Every key above, so a package can be checked for completeness.
        static constexpr std::array<std::string_view, 35> All{
            T_SETTINGS,
            T_LOADING,
            T_NEW_SKIN,
            T_SKINS,
            T_SEARCHING_OPPONENTS,
            T_JOINED,
            JOINED_BATTLE,
            PLAYER_DEFAULT_NAME,
            START_GO,
            HAS_KILLED,
            DOUBLE_KILL,
            TRIPLE_KILL,
            QUADRA_KILL,
            PENTA_KILL,
            GOD_LIKE,
            LEGENDARY,
            VICTORY,
            RESULT_NO,
            RESULT_FULL_NO,
            B_REVIVE,
            CONGRATS_NEW_RANK,
            RANK_STAR,
            BEST_RECORD,
            LOG_IN_7_DAYS,
            KILL_10,
            WIN_10,
            KILL_50,
            PLAY_75_GAMES,
            KILL_100,
            DEFAULT_UNLOCK,
            REACH_GOLD_RANK,
            GUIDE_HOLD_MOVE,
            GUIDE_RELEASE,
            GUIDE_DEFEND,
            GUIDE_ATTACK,
        };
    };
};

}  // namespace Kesto::Localization
