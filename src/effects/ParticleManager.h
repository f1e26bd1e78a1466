#pragma once
#include "platform/Engine.h"

// Short hit effects played at contact points.
class ParticleManager : public Component {
  public:
    static inline ParticleManager* instance = nullptr;

    float normalHitLifeTime = 2.0f;
    float smashHitLifeTime = 2.0f;

    void Awake() override;
    void OnDestroy() override;

    void SpawnNormalHitParticles(const Vector3& point);
    void SpawnSmashHitParticles(const Vector3& point);

    // Match hooks, so hit effects can be cleared between phases.
    void OnGameStarted();
    void OnGameEnded();
};
