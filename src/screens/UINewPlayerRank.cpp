/*
 * Builds the congratulation line from the profile, unfolds the banner from zero height and counts
 * down the time given to Show. When that time runs out, Update folds the banner once and
 * deactivates it at the end of the tween.
 */
#include "screens/UINewPlayerRank.h"

#include "platform/ui/Text.h"
#include "progression/DataHelper.h"
#include "progression/PlayerData.h"
#include "screens/ScreenTexts.h"

std::string UINewPlayerRank::Line() {
    const PlayerData& data = PlayerData::Instance();
    if (DataHelper::RankData().empty()) return ScreenTexts::Text("congrats_new_rank");
    const PlayerRankEntry& entry = DataHelper::GetPlayerRankEntry(data.rank);
    std::string name = ScreenTexts::IsChinese() ? entry.name : entry.name_en;
    std::string line = ScreenTexts::Text("congrats_new_rank") + name;
    if (data.rank == DataHelper::GetMaxPlayerRank() && data.kingStars > 0)
        line += std::to_string(data.kingStars) + ScreenTexts::Text("rank_star");
    return line;
}

void UINewPlayerRank::Show(float dismissTime) {
    _dismissTime = dismissTime;
    _hiding = false;
    if (tips) tips->text = Line();
    Transform& t = transform();
    t.SetLocalScale(Vector3(1, 0, 1));
    // Stops a fold left from an earlier showing; its completion would deactivate the banner that
    // is opening now.
    DOKill(t);
    gameObject().SetActive(true);
    DOScaleY(t, 1.0f, 0.5f);
}

void UINewPlayerRank::Update() {
    if (_hiding) return;
    _dismissTime -= Time::deltaTime();
    if (_dismissTime >= 0) return;
    _hiding = true;
    // The banner may be destroyed before the fold ends, so the callback holds a Ref and tests it.
    Ref<GameObject> self(&gameObject());
    DOScaleY(transform(), 0.0f, 0.25f).OnComplete([self] {
        if (GameObject* o = self.Get()) o->SetActive(false);
    });
}
