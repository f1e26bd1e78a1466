#pragma once
// Stand-in panels that let a person finish a match with a pointer or the keyboard: the revive offer
// with its countdown, and the final places with a button for the next match. The screens' own
// components keep the state and the actions; this shows them and forwards clicks and the Enter and
// Space keys.
#include <vector>

#include "platform/Engine.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

class UIResurrect;
class UIGameResult;

class FlowLook : public Component {
  public:
    struct Row {
        platform::Image* background = nullptr;
        platform::Text* rank = nullptr;
        platform::Text* name = nullptr;
        platform::Text* bonus = nullptr;
    };

    // A canvas with the three panels, as its own root object.
    static FlowLook* Create();

    platform::Button* ReviveButton() const { return _reviveButton; }
    platform::Button* ReplayButton() const { return _replayButton; }
    const GameObject* RevivePanel() const { return _revivePanel; }
    const GameObject* ResultPanel() const { return _resultPanel; }
    const platform::Text* ReviveCountdown() const { return _reviveCountdown; }
    const platform::Text* ReviveNotice() const { return _reviveNotice; }
    const platform::Text* ResultHeading() const { return _resultHeading; }
    // One per entry of the final ranking, in its order; only the first `RowsShown()` are visible.
    const std::vector<Row>& Rows() const { return _rows; }
    int RowsShown() const { return _rowsShown; }

    void Update() override;
    void LateUpdate() override;

  private:
    UIResurrect* OpenOffer() const;
    UIGameResult* ResultScreen() const;
    void OnRevive();
    void OnReplay();
    void ShowRevive(UIResurrect* offer);
    void ShowResult(UIGameResult* result);
    Row& RowAt(int index);

    GameObject* _revivePanel = nullptr;
    GameObject* _resultPanel = nullptr;
    platform::Button* _reviveButton = nullptr;
    platform::Button* _replayButton = nullptr;
    platform::Text* _reviveCountdown = nullptr;
    platform::Image* _reviveBar = nullptr;
    platform::Text* _reviveNotice = nullptr;
    platform::Text* _resultHeading = nullptr;
    Transform* _rowParent = nullptr;
    std::vector<Row> _rows;
    int _rowsShown = 0;
    // One press: a second replay would count the replay twice before the reload happens.
    bool _replayPressed = false;
};
