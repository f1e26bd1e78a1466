#pragma once
#include <string>
#include <vector>

#include "platform/Engine.h"

class Gyro;
class UIRealtimeRankingElement;

// The live ranking by weapon count. At time-up its order decides the survivors' places.
class UIRealtimeRankingBoard : public Component {
  public:
    static constexpr float SORT_COOL_DOWN_TIME = 1.0f;

    Transform* viewport = nullptr;
    std::string elementPrefab;  // row template; a bare row is made when empty or unknown
    float startPositionY = 80;
    float stepPositionY = 32;

    void Update() override;

    void LoadPlayers();
    // Finishes every living top from the last place up; returns the first place's top when it lives.
    Gyro* FinalizeRankings();
    float CalPositionYAtOrder(int order) const;
    void OnElementWeaponCountChanged();

    const std::vector<UIRealtimeRankingElement*>& Elements() const { return _elements; }

  private:
    void Sort();

    std::vector<UIRealtimeRankingElement*> _elements;
    bool _needsUpdateOrder = false;
    float _nextSortAvailableTime = 0;
};
