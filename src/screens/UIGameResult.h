#pragma once
#include <string>
#include <vector>

#include "match/RankingEntry.h"
#include "platform/Engine.h"
#include "ui/UIPageBehaviour.h"

namespace platform {
class Image;
class RectTransform;
class Text;
}  // namespace platform

class UIFinalRankingElement;
class UIPlayerRankInfo;

// The result screen: the player's place, the final ranking as it fills in, the rank display, and
// the double-bonus and replay buttons popping in. Either button leaves the screen, once. A page on
// the history that refuses the back key: the match is over, and only its buttons go on from here.
class UIGameResult : public Kesto::UINavigation::UIPageBehaviour {
  public:
    UIGameResult() { canHide = false; }

    // Scene settings; each may be missing.
    platform::Text* playerRank = nullptr;
    platform::Image* rankBackground = nullptr;
    Color winnerRankBackground{1, 0.78f, 0.2f, 0.95f};
    platform::RectTransform* doubleButtonRect = nullptr;
    platform::RectTransform* backButtonRect = nullptr;
    platform::Text* doubleButtonText = nullptr;
    UIPlayerRankInfo* rankInfo = nullptr;
    platform::RectTransform* board = nullptr;
    std::string finalRankElement;  // row template name
    float elementPadding = 10;
    std::vector<Color> topColor{Color(1, 0.85f, 0.29f, 1), Color(0.85f, 0.89f, 0.94f, 1),
                                Color(0.94f, 0.66f, 0.41f, 1)};
    Color normalColor{1, 1, 1, 1};

    // Onto the page history, above whatever the match left on it; the start of it when empty.
    void Open();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Button_DoubleBonus();
    void Button_Replay();
    void OnRewardedVideoComplete(bool success);
    void OnAdComplete();
    void OnResultUpdate(int index, const RankingEntry& record);

    // The buttons have appeared and the match's experience is pending.
    bool ButtonsShown() const { return _buttonsShown; }
    // A button started leaving the screen (a video or the reload); later presses are ignored.
    bool Leaving() const { return _leaving; }
    const std::vector<UIFinalRankingElement*>& Rows() const { return _finalRankElements; }
    std::string PlaceText() const;

  private:
    Coroutine AppearSequence();
    void BuildBoard();
    void PopIn(platform::RectTransform* button);
    // The player's stars from the ranking; what is pending when the player has no entry.
    int PlayerBonus();
    // Reloads the game scene; the menu there counts the pending experience in.
    void Reload();

    bool _buttonsShown = false;
    bool _subscribed = false;
    bool _leaving = false;
    bool _shownOnce = false;
    int _playerBonus = -1;
    bool _handedOver = false;  // the reload was asked for: the menu counts the experience in
    int _playerResult = -1;    // the player's row
    std::vector<UIFinalRankingElement*> _finalRankElements;
};
