#pragma once
// The result screen's looks: a card with the place, the rank display, the final ranking rows and
// the two buttons, laid out in one column on tall and square windows and in two side by side on
// wide ones. Drawn over the stand-in panels of the flow; follows the result screen's element.
#include <vector>

#include "platform/Engine.h"
#include "screens/ConfirmKeys.h"

namespace platform {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace platform

class UIGameResult;
class GameUIManager;

class ResultLook : public Component {
  public:
    static constexpr const char* FINAL_ROW = "ResultFinalRow";

    static ResultLook* Create(GameUIManager& ui);

    platform::Button* DoubleButton() const { return _doubleButton; }
    platform::Button* ReplayButton() const { return _replayButton; }
    const GameObject* Panel() const { return _panel; }
    // The card's parts in reading order: heading, rank display, rows' board, the two buttons.
    std::vector<const platform::RectTransform*> Parts() const {
        return {_heading, _rankInfo, _board, _double, _replay};
    }

    void Update() override;
    void LateUpdate() override;

  private:
    void Layout(Vector2 canvasSize);
    void OnDouble();
    void OnReplay();

    UIGameResult* _result = nullptr;
    GameObject* _resultObject = nullptr;
    GameObject* _panel = nullptr;
    platform::CanvasGroup* _panelGroup = nullptr;  // follows the result page's fade
    platform::RectTransform* _card = nullptr;
    platform::RectTransform* _heading = nullptr;
    platform::RectTransform* _rankInfo = nullptr;
    platform::RectTransform* _board = nullptr;
    platform::RectTransform* _double = nullptr;
    platform::RectTransform* _replay = nullptr;
    platform::Button* _doubleButton = nullptr;
    platform::Button* _replayButton = nullptr;
    Vector2 _laidOutFor{0, 0};
    ConfirmKeys _confirm;
};
