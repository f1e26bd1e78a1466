#pragma once
// One combatant: a spinning top with a character on its back and a ring of
// weapon pieces. The same for the player and the bots; who steers it is a
// separate component (PlayerGyro or a bot brain).
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"

namespace platform {
class Rigidbody;
}
class GyroRotating;
class RespawnEffect;
class StatusEffect;
class StatusEffectResource;
class WeaponControl;

class Gyro : public Component {
  public:
    static constexpr float BOUNCE_SCALE = 280.0f;
    static constexpr float BOUNCE_RECOVER_TIME = 0.25f;
    static constexpr float DEFAULT_WEIGHT = 1.0f;
    static constexpr float DEFAULT_BODY_DRAG = 0.6f;
    static constexpr float DEFAULT_SPEED = 4.0f;
    static constexpr float ITEM_SPEED_UP_SCALE = 1.2f;
    // How long the death effect stays in the scene.
    static constexpr float DIE_VFX_LIFE_TIME = 3.0f;

    // Template settings.
    Transform* root = nullptr;  // faces the direction of travel
    Transform* center = nullptr;
    Transform* foot = nullptr;
    Transform* monsterRoot = nullptr;
    Transform* gyroSkinTransform = nullptr;
    Transform* monsterTransform = nullptr;
    GameObject* arrow = nullptr;
    GyroRotating* rotating = nullptr;
    WeaponControl* weaponControl = nullptr;
    std::string dieVfxPrefab;  // template name; empty means no death effect
    GameObject* crown = nullptr;
    GameObject* speedUpVfx = nullptr;

    bool isBot = false;
    bool controlEnabled = false;

    int PlayerId() const { return _playerId; }
    void SetPlayerId(int id) { _playerId = id; }

    const std::string& PlayerName() const { return _playerName; }
    int Rank() const { return _rank; }
    int Skin() const { return _playerSkin; }
    int KillCount() const { return _killCount; }
    bool IsDead() const { return _isDead; }
    Gyro* HitMeEnemy() const { return _lastHit.Get(); }
    const std::vector<StatusEffect*>& ActiveEffects() const { return _activeEffects; }
    bool IsInvincible() const { return _invicible; }
    bool IsBouncing() const { return _bouncing; }
    float CurrentSpeed() const { return _currentSpeed; }
    float DeathY() const { return _deathY; }

    void SetPlayerName(std::string name) { _playerName = std::move(name); }
    void SetSkin(int skinId) { _playerSkin = skinId; }
    void SetRank(int rank) { _rank = rank; }
    void SetDeathY(float y) { _deathY = y; }
    std::string GetBriefPlayerName(int maxCount) const;
    Color GetPlayerColor() const;

    void Setup(Transform* spawnPoint);

    // Movement; MoveUpdateInDirection runs once per physics step from the controller.
    void MoveUpdateInDirection(Vector3 direction);
    void PushInDirection(const Vector3& force);
    void StartBounce();
    void UpdateBounce();
    void UpdateSpeedValue();
    void SetSpeedingUp(bool enabled);

    // Combat.
    void WeaponKill(Gyro* source);
    void AddKill(Gyro* target);
    void BeginStunned(float recoverTime, Gyro* source);
    void SetInvincible(bool invincible) { _invicible = invincible; }
    void Die();

    // Match.
    void SetWinner();
    void FinishGame();
    void Resurrect(Transform* spawnPoint);

    // Status effects.
    void StartStatusEffect(StatusEffectResource* resource);
    void UpdateStatusEffects();
    void CleanStatusEffects();

    Event<Gyro*> onDie;
    Event<Gyro*> onResurrect;
    Event<Gyro*> onFinishGame;

    platform::Rigidbody* rigidbody() const { return _rigidbody; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

  private:
    bool IsPlayerGyro() const;
    void CreateSkinModels();

    int _playerId = 0;
    int _rank = 0;
    int _playerSkin = 0;
    std::string _playerName;
    bool _isDead = false;
    // No death height until the arena gives one, so a top never dies of a missing setting.
    float _deathY = std::numeric_limits<float>::lowest();
    int _killCount = 0;
    float _currentSpeed = DEFAULT_SPEED;
    platform::Rigidbody* _rigidbody = nullptr;
    Vector3 _monsterInitPosition{0, 0, 0};
    bool _bouncing = false;
    float _bounceTimer = 0;
    Ref<Gyro> _lastHit;
    std::vector<StatusEffect*> _activeEffects;
    bool _invicible = false;
    bool _speedUpEnabled = false;
    RespawnEffect* _respawnEffect = nullptr;
};
