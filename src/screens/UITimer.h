#pragma once
#include <string>

#include "platform/Engine.h"

// The match clock text, minutes ":" seconds.
class UITimer : public Component {
  public:
    std::string timeText;

    void OnEnable() override;
    void OnDisable() override;

    void UpdateTimeText(int seconds);
    static std::string FormatTime(int seconds);
};
