#pragma once
#include "platform/Engine.h"

// The pause panel of a running match: Escape opens it and stops game time; Resume (or Escape again)
// closes it and gives the time back as it was; Quit ends the game. Ctrl+Q quits from anywhere.
class UIPause : public Component {
  public:
    GameObject* panel = nullptr;

    void Update() override;
    void OnDestroy() override;

    void Open();
    void Resume();
    void Quit();

    bool IsOpen() const { return _open; }
    // Escape opens the panel only while a fight runs.
    static bool CanPause();

  private:
    bool _open = false;
    float _timeScaleBefore = 1;
};
