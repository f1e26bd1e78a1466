#pragma once
#include "match/RankingEntry.h"
#include "platform/Engine.h"

// The result screen: the final ranking as it fills in, the double-bonus and the replay buttons.
class UIGameResult : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

    void Button_DoubleBonus();
    void Button_Replay();
    void OnRewardedVideoComplete(bool success);
    void OnAdComplete();
    void OnResultUpdate(int index, const RankingEntry& record);

    // The buttons have appeared and the match's experience is pending.
    bool ButtonsShown() const { return _buttonsShown; }

  private:
    Coroutine AppearSequence();

    bool _buttonsShown = false;
    bool _subscribed = false;
};
