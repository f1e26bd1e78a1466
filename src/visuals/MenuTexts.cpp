/*
 * Finds the menu's words by key in two places: the localization package for the keys it lists, and
 * a built-in table for the rest. The table's column follows the device language, which is read
 * again on each call. Font sizes come from the package alone, and it is initialised on demand by
 * whichever call needs it first.
 */
#include "visuals/MenuTexts.h"

#include <array>
#include <utility>

#include <algorithm>

#include "KestoLocalization/KestoLocalization.h"
#include "KestoLocalization/LocalizedJson.h"
#include "platform/device/DeviceInfo.h"

namespace MenuTexts {

namespace {

// The views point at string literals, so the table can be constexpr and copies no text. All four
// columns have one type, so a swapped pair would still compile; keep the order key, English,
// simplified, traditional.
struct Entry {
    std::string_view key, english, simplified, traditional;
};

// clang-format off
constexpr std::array kTexts{
    Entry{"game_title", "Gyro Arena", "陀螺竞技场", "陀螺競技場"},
    Entry{"start_game", "START", "开始游戏", "開始遊戲"},
    Entry{"your_name", "Your name", "你的名字", "你的名字"},
    Entry{"select_skin", "Use this skin", "使用皮肤", "使用皮膚"},
    Entry{"in_use", "In use", "使用中", "使用中"},
    Entry{"locked", "Locked", "未解锁", "未解鎖"},
    Entry{"back", "Back", "返回", "返回"},
    Entry{"close", "Close", "关闭", "關閉"},
    Entry{"music", "Music", "音乐", "音樂"},
    Entry{"sound", "Sound", "音效", "音效"},
    Entry{"vibration", "Vibration", "振动", "振動"},
    Entry{"use_now", "Use it now", "立即使用", "立即使用"},
    Entry{"revive_heading", "You were knocked out", "你被击败了", "你被擊敗了"},
    Entry{"no_video", "No video available - revive not possible", "暂无视频，无法复活", "暫無視頻，無法復活"},
    Entry{"watching_video", "Watching video...", "正在观看视频……", "正在觀看視頻……"},
    Entry{"menu_hint", "Knock every other top off the arena", "把其他陀螺撞出竞技场", "把其他陀螺撞出競技場"},
};
// clang-format on

enum class Language { English, Simplified, Traditional };

Language Current() {
    std::string name = platform::DeviceInfo::SystemLanguageName();
    // A plain "Chinese" counts as simplified, and a name not tested here ends as English.
    if (name == "ChineseSimplified" || name == "Chinese") return Language::Simplified;
    if (name == "ChineseTraditional") return Language::Traditional;
    return Language::English;
}

}  // namespace

std::string Get(std::string_view key) {
    using Kesto::Localization::KestoLocalization;
    using Keys = Kesto::Localization::LocalizedJson::Keys;
    // The game's shared words come from the language packages; the menu's own labels live here.
    if (std::find(Keys::All.begin(), Keys::All.end(), key) != Keys::All.end()) {
        if (!KestoLocalization::CurrentLanguagePackage()) KestoLocalization::Init();
        return KestoLocalization::GetText(key);
    }
    Language language = Current();
    // Keys listed in the package have already returned, so an entry added to the table under one
    // of those names would not be used.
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
    using Kesto::Localization::KestoLocalization;
    if (!KestoLocalization::CurrentLanguagePackage()) KestoLocalization::Init();
    int size = KestoLocalization::GetFontSize(level);
    // A size of zero or less would leave the text unseen, so it becomes 30.
    return size > 0 ? size : 30;
}

bool Chinese() {
    return Current() != Language::English;
}

}  // namespace MenuTexts
