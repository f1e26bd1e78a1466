#pragma once
#include "platform/Engine.h"

class UITimer;

// The match clock: counts down from the match length once the countdown is over.
class TimeManager : public Component {
  public:
    static inline TimeManager* instance = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SetUI(UITimer* ui);
    void SetTimer(int totalSeconds);
    void StartTimer();
    float GetElapsedTimeInSeconds() const;

    bool IsRunning() const { return _started; }
    float RemainSeconds() const { return _remainSeconds; }

  private:
    int _totalSeconds = 0;
    float _remainSeconds = 0;
    int _notifiedSeconds = 0;
    bool _started = false;
    UITimer* _ui = nullptr;
};
