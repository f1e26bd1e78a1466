#include "effects/ParticleManager.h"

void ParticleManager::Awake() {
    instance = this;
}

void ParticleManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ParticleManager::SpawnNormalHitParticles(const Vector3& /*point*/) {}

void ParticleManager::SpawnSmashHitParticles(const Vector3& /*point*/) {}

void ParticleManager::OnGameStarted() {}

void ParticleManager::OnGameEnded() {}
