/*
 * Finds the words for a key by trying sources in turn. Text asks the language package first if the
 * key is one of the packaged ones, then the Chinese columns of kScreenWords, and finally English,
 * which searches both tables here and falls back to the key itself. Format builds on Text, so
 * numbers land in whichever language was found. SafeName stands apart and works on player names,
 * not keys.
 */
#include "screens/ScreenTexts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "KestoLocalization/KestoLocalization.h"
#include "KestoLocalization/LanguagePackage.h"
#include "KestoLocalization/LocalizedJson.h"

namespace ScreenTexts {

namespace {
// Words of the match screens that the language packages do not carry, in both Chinese scripts.
struct ScreenWord {
    std::string_view key, english, simplified, traditional;
};
// The size is written by hand: a row added without raising it does not compile.
constexpr std::array<ScreenWord, 9> kScreenWords{{
    {"b_play_again", "Play again", "再来一局", "再來一局"},
    {"left_count", "{0} left", "剩余 {0}", "剩餘 {0}"},
    {"t_paused", "Paused", "暂停", "暫停"},
    {"b_resume", "Resume", "继续", "繼續"},
    {"b_quit", "Quit", "退出", "退出"},
    {"b_double_bonus", "Double bonus", "双倍奖励", "雙倍獎勵"},
    {"t_no_video", "No video available", "暂无视频", "暫無影片"},
    {"you", "You", "你", "你"},
    {"t_match_over", "Match over", "比赛结束", "比賽結束"},
}};

// The package names its script; a Chinese package that is not the traditional one reads simplified.
bool IsTraditional() {
    // With no package loaded there is no script to read, so the answer is false.
    const auto& package = Kesto::Localization::KestoLocalization::CurrentLanguagePackage();
    if (!package) return false;
    std::string name = package->LanguageName();
    // Lower case makes the search below ignore capitals. The unsigned char parameter matters
    // because tolower is undefined for negative values, which bytes of non-ASCII text can be.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("traditional") != std::string::npos;
}

// Spaces at the ends are part of the text and are returned with it, as in " stars".
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kEnglish{{
    {"start_go", "GO!"},
    {"result_full_no", "You placed #{0}"},
    {"result_no", "#"},
    {"joined_battle", "joined the battle"},
    {"has_killed", " knocked out"},
    {"double_kill", "Double kill!"},
    {"triple_kill", "Triple kill!"},
    {"quadra_kill", "Quadra kill!"},
    {"penta_kill", "Penta kill!"},
    {"god_like", "Godlike!"},
    {"legendary", "Legendary!"},
    {"guide_hold_move", "Hold and drag to move"},
    {"guide_release", "Let go to stop"},
    {"guide_defend", "Standing still, your ring defends you"},
    {"guide_attack", "Keep moving to attack with your ring"},
    {"congrats_new_rank", "New rank: "},
    {"rank_star", " stars"},
    {"victory", "Winner!"},
    {"blow_up", "Blown up"},
}};
}  // namespace

std::string English(std::string_view key) {
    // This table is searched first, so its English wins should a key ever stand in both.
    for (const ScreenWord& word : kScreenWords)
        if (word.key == key) return std::string(word.english);
    for (const auto& [k, text] : kEnglish)
        if (k == key) return std::string(text);
    return std::string(key);
}

std::string Text(std::string_view key) {
    using Kesto::Localization::KestoLocalization;
    using Kesto::Localization::LocalizedJson;
    // The key list decides, not the package's answer: a key outside it is not asked of the
    // package.
    bool packaged = std::find(LocalizedJson::Keys::All.begin(), LocalizedJson::Keys::All.end(), key) !=
                    LocalizedJson::Keys::All.end();
    if (packaged && KestoLocalization::CurrentLanguagePackage()) return KestoLocalization::GetText(key);
    // A key found only in kEnglish passes through this loop unmatched and shows in English even in
    // a Chinese game.
    if (KestoLocalization::CurrentLanguagePackage() && KestoLocalization::IsChinese())
        for (const ScreenWord& word : kScreenWords)
            if (word.key == key) return std::string(IsTraditional() ? word.traditional : word.simplified);
    return English(key);
}

std::string Format(std::string_view key, int value) {
    std::string text = Text(key);
    // "{0} left" with 5 becomes "5 left". Only the first mark is replaced, and a text without one
    // comes back unchanged, without the number.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

bool IsChinese() {
    return Kesto::Localization::KestoLocalization::IsChinese();
}

std::string SafeName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    // Going byte by byte is sound for UTF-8, where the bytes of a multi-byte character never equal
    // an angle bracket. "<b>" comes out as "‹b›", longer in bytes than the input, so the reserved
    // size is only a starting point.
    for (char c : name) {
        if (c == '<')
            out += "\u2039";
        else if (c == '>')
            out += "\u203A";
        else
            out += c;
    }
    return out;
}

}  // namespace ScreenTexts
