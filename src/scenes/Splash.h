#pragma once
// The launch scene's entry: starts the ads and analytics SDK, shows the splash ad when there is one,
// then loads the game scene.
#include <functional>

#include "platform/Engine.h"

class Splash : public Component {
  public:
    static constexpr const char* NEXT_SCENE = "Game";

    void Awake() override;
    void Start() override;

    void OnInited();
    void OnSplashComplete();
    bool GameRequested() const { return _gameRequested; }

  private:
    // Made before the SDK starts: its start-up may answer at once, from inside Init.
    std::function<void()> _onInited;
    std::function<void()> _onSplashComplete;
    bool _gameRequested = false;
};
