#include "screens/ScreenTexts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "KestoLocalization/KestoLocalization.h"
#include "KestoLocalization/LocalizedJson.h"

namespace ScreenTexts {

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kEnglish{{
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
    {"left_count", "{0} left"},
    {"blow_up", "Blown up"},
}};
}  // namespace

std::string English(std::string_view key) {
    for (const auto& [k, text] : kEnglish)
        if (k == key) return std::string(text);
    return std::string(key);
}

std::string Text(std::string_view key) {
    using Kesto::Localization::KestoLocalization;
    using Kesto::Localization::LocalizedJson;
    bool packaged = std::find(LocalizedJson::Keys::All.begin(), LocalizedJson::Keys::All.end(), key) !=
                    LocalizedJson::Keys::All.end();
    if (packaged && KestoLocalization::CurrentLanguagePackage()) return KestoLocalization::GetText(key);
    return English(key);
}

std::string Format(std::string_view key, int value) {
    std::string text = Text(key);
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

bool IsChinese() {
    return Kesto::Localization::KestoLocalization::IsChinese();
}

std::string SafeName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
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
