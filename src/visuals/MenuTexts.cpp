#include "visuals/MenuTexts.h"

#include <array>
#include <utility>

#include "platform/device/DeviceInfo.h"

namespace MenuTexts {

namespace {

struct Entry {
    std::string_view key, english, simplified, traditional;
};

// clang-format off
constexpr std::array kTexts{
    Entry{"game_title", "Gyro Arena", "陀螺竞技场", "陀螺競技場"},
    Entry{"start_game", "START", "开始游戏", "開始遊戲"},
    Entry{"skin", "Skins", "皮肤", "皮膚"},
    Entry{"settings", "Settings", "设置", "設定"},
    Entry{"player_default_name", "Player", "玩家", "玩家"},
    Entry{"your_name", "Your name", "你的名字", "你的名字"},
    Entry{"best_record", "Best: ", "最佳纪录：", "最佳紀錄："},
    Entry{"select_skin", "Use this skin", "使用皮肤", "使用皮膚"},
    Entry{"in_use", "In use", "使用中", "使用中"},
    Entry{"locked", "Locked", "未解锁", "未解鎖"},
    Entry{"back", "Back", "返回", "返回"},
    Entry{"close", "Close", "关闭", "關閉"},
    Entry{"music", "Music", "音乐", "音樂"},
    Entry{"sound", "Sound", "音效", "音效"},
    Entry{"vibration", "Vibration", "振动", "振動"},
    Entry{"new_skin_unlocked", "New skin unlocked!", "解锁新皮肤！", "解鎖新皮膚！"},
    Entry{"use_now", "Use it now", "立即使用", "立即使用"},
    Entry{"congrats_new_rank", "New rank: ", "恭喜晋升：", "恭喜晉升："},
    Entry{"rank_star", " stars", "星", "星"},
    Entry{"default_unlock", "Owned from the start", "默认拥有", "默認擁有"},
    Entry{"log_in_7_days", "Log in 7 days in a row", "连续登录7天", "連續登錄7天"},
    Entry{"kill_10", "Knock out 10 tops", "击败10个陀螺", "擊敗10個陀螺"},
    Entry{"kill_50", "Knock out 50 tops", "击败50个陀螺", "擊敗50個陀螺"},
    Entry{"kill_100", "Knock out 100 tops", "击败100个陀螺", "擊敗100個陀螺"},
    Entry{"win_10", "Win 10 matches", "获胜10场", "獲勝10場"},
    Entry{"play_75_games", "Play 75 matches", "进行75场比赛", "進行75場比賽"},
    Entry{"reach_gold_rank", "Reach a gold rank", "达到黄金段位", "達到黃金段位"},
    Entry{"menu_hint", "Knock every other top off the arena", "把其他陀螺撞出竞技场", "把其他陀螺撞出競技場"},
};
// clang-format on

enum class Language { English, Simplified, Traditional };

Language Current() {
    std::string name = platform::DeviceInfo::SystemLanguageName();
    if (name == "ChineseSimplified" || name == "Chinese") return Language::Simplified;
    if (name == "ChineseTraditional") return Language::Traditional;
    return Language::English;
}

}  // namespace

std::string Get(std::string_view key) {
    Language language = Current();
    for (const Entry& e : kTexts) {
        if (e.key != key) continue;
        switch (language) {
            case Language::Simplified:
                return std::string(e.simplified);
            case Language::Traditional:
                return std::string(e.traditional);
            case Language::English:
                return std::string(e.english);
        }
    }
    // A missing entry shows its key, so it is seen and mended rather than hidden.
    return std::string(key);
}

int FontSize(std::string_view level) {
    if (level == "title") return 34;
    if (level == "big") return 64;
    return 30;
}

bool Chinese() {
    return Current() != Language::English;
}

}  // namespace MenuTexts
