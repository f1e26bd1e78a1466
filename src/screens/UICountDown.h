/*
 * OnEnable restarts the number and Update advances it by accumulated frame time; the current text
 * is only stored, for others to read through Content.
 */
#pragma once
#include <string>

#include "platform/Engine.h"

// The 3, 2, 1, go countdown; fires onFinished once, at "go".
class UICountDown : public Component {
  public:
    Event<> onFinished;

    void OnEnable() override;
    void Update() override;

    const std::string& Content() const { return _content; }

  private:
    void Show(const std::string& text);

    std::string _content;
    int _timer = 0;
    float _elapsedSecond = 0;
    bool _finished = false;
};
