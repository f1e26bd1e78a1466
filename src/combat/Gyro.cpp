/*
 * Runs a top's life from spawn to death and revive. Start builds the skin before filling the
 * weapon ring, Update checks for a fall and ticks the bounce and the status effects, and a
 * controller moves the top through MoveUpdateInDirection. Hits leave their source in _lastHit,
 * which Die reads to credit the kill. Die disables the component, ends effects, drops the pieces
 * and deactivates the object; Resurrect switches the top back on and refills the ring.
 */
#include "combat/Gyro.h"

#include "audio/GameSounds.h"
#include "audio/VibrationManager.h"
#include "combat/RespawnEffect.h"
#include "combat/WeaponControl.h"
#include "effects/ParticleManager.h"
#include "effects/StatusEffectType.h"
#include "match/GameManager.h"
#include "match/Layers.h"
#include "progression/Database.h"
#include "screens/GameUIManager.h"

namespace {

void VibrateTinyPop() {
    if (VibrationManager::instance) VibrationManager::instance->VibrateTinyPop();
}

// Number of bytes of the first `count` UTF-8 characters of `s`, so a shortened
// name never ends inside a multi-byte character.
size_t Utf8PrefixBytes(const std::string& s, size_t count) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so each pass takes a lead byte and the
    // bytes that belong to it. For a two-byte letter followed by "a", a count of 1 returns 2.
    size_t i = 0;
    while (i < s.size() && count > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --count;
    }
    return i;
}

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

namespace {
constexpr size_t kStatusEffectKinds = static_cast<size_t>(StatusEffectType::SpeedUp);
}  // namespace

void Gyro::Awake() {
    _rigidbody = GetComponent<Rigidbody>();
    // A kind never stacks, so one slot per kind is all the list can need.
    _activeEffects.reserve(kStatusEffectKinds);
    // Steering, falling and effects only run once the match lets this top in.
    SetEnabled(false);
}

void Gyro::Start() {
    // Runs before InitWeapons so that the ring already has its weaponSkinPrefab by then.
    CreateSkinModels();
    if (weaponControl) weaponControl->InitWeapons();
    if (_rigidbody) {
        _rigidbody->SetMass(DEFAULT_WEIGHT);
        _rigidbody->SetDrag(DEFAULT_BODY_DRAG);
    }
    UpdateSpeedValue();
    _activeEffects.clear();
}

void Gyro::CreateSkinModels() {
    const SkinData* skin = Database::GetSkinData(_playerSkin);
    if (!skin) {
        Log::Warning("No skin data for skin " + std::to_string(_playerSkin) + "; keeping the plain top");
        return;
    }
    if (foot)
        if (GameObject* model = skin->gyroPrefab.Instantiate(foot)) gyroSkinTransform = &model->transform();
    if (monsterRoot)
        if (GameObject* model = skin->monsterPrefab.Instantiate(monsterRoot)) {
            monsterTransform = &model->transform();
            monsterTransform->SetLocalPosition(Vector3(0, 0, 0));
        }
    _monsterInitPosition = skin->monsterPosition;
    // The offset goes on the root while the model stays at zero inside it, so the skin data alone
    // decides where the character sits.
    if (monsterRoot) monsterRoot->SetLocalPosition(_monsterInitPosition);
    if (weaponControl) weaponControl->weaponSkinPrefab = skin->weaponSkinPrefab;
}

void Gyro::Update() {
    if (transform().position().y < _deathY) {
        Die();
        return;
    }
    UpdateBounce();
    UpdateStatusEffects();
}

std::string Gyro::GetBriefPlayerName(int maxCount) const {
    // A negative maxCount means no limit. With 8, a ten-character name keeps its first 6
    // characters before the dots.
    if (maxCount < 0 || Utf8Length(_playerName) <= static_cast<size_t>(maxCount)) return _playerName;
    size_t keep = maxCount > 2 ? static_cast<size_t>(maxCount - 2) : 0;
    return _playerName.substr(0, Utf8PrefixBytes(_playerName, keep)) + "...";
}

Color Gyro::GetPlayerColor() const {
    const SkinData* skin = Database::GetSkinData(_playerSkin);
    return skin ? skin->color : Color();
}

// A null spawn point keeps the current pose; the top still counts as alive afterwards.
void Gyro::Setup(Transform* spawnPoint) {
    if (spawnPoint) {
        if (_rigidbody) {
            _rigidbody->SetPosition(spawnPoint->position());
            _rigidbody->SetRotation(spawnPoint->rotation());
        } else {
            transform().SetPositionAndRotation(spawnPoint->position(), spawnPoint->rotation());
        }
    }
    _isDead = false;
}

void Gyro::MoveUpdateInDirection(Vector3 direction) {
    // While bouncing, steering is ignored so that it does not cancel the push of the collision.
    if (_bouncing || !_rigidbody) return;
    // Height is dropped before normalising, so a sloping direction still gives full ground speed:
    // at speed 4 a step of 0.02 s covers 0.08 units.
    direction.y = 0;
    direction = math::SafeNormalize(direction);
    _rigidbody->MovePosition(_rigidbody->position() + direction * _currentSpeed * Time::fixedDeltaTime());
}

void Gyro::PushInDirection(const Vector3& force) {
    if (_rigidbody) _rigidbody->AddForce(force, ForceMode::Force);
}

void Gyro::StartBounce() {
    _bouncing = true;
    // A new hit during a bounce restarts the full 0.25 s rather than adding to it.
    _bounceTimer = BOUNCE_RECOVER_TIME;
    if (IsPlayerGyro()) VibrateTinyPop();
    if (IsPlayerGyro()) GameSounds::Play(SoundEvent::Hit);
}

void Gyro::UpdateBounce() {
    if (!_bouncing) return;
    _bounceTimer -= Time::deltaTime();
    if (_bounceTimer <= 0) _bouncing = false;
}

void Gyro::UpdateSpeedValue() {
    // 4.0 normally, 4.0 * 1.2 = 4.8 while sped up.
    _currentSpeed = _speedUpEnabled ? DEFAULT_SPEED * ITEM_SPEED_UP_SCALE : DEFAULT_SPEED;
}

void Gyro::SetSpeedingUp(bool enabled) {
    _speedUpEnabled = enabled;
    if (speedUpVfx) speedUpVfx->SetActive(enabled);
    UpdateSpeedValue();
}

void Gyro::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer() != Layers::Gyro()) return;
    if (collision.contacts.empty() || !_rigidbody) return;
    const Vector3 point = collision.contacts.front().point;
    Vector3 away = transform().position() - point;
    // Only the horizontal part counts, so a contact low on the body does not throw the top
    // upwards.
    away.y = 0;
    // Both tops of a contact run this, so each is pushed away from the other.
    _rigidbody->AddForce(math::SafeNormalize(away) * BOUNCE_SCALE, ForceMode::Acceleration);
    StartBounce();
    if (ParticleManager::instance) ParticleManager::instance->SpawnNormalHitParticles(point);
}

void Gyro::WeaponKill(Gyro* source) {
    if (_invicible) return;
    // Set before Die, which reads it to credit the kill.
    _lastHit = source;
    Die();
    if (source && GameManager::instance && GameManager::instance->PlayerGyro() == source) {
        VibrateTinyPop();
        GameSounds::Play(SoundEvent::Kill);
    }
}

void Gyro::AddKill(Gyro* target) {
    ++_killCount;
    if (GameUIManager::instance) GameUIManager::instance->ShowKillInfo(this, target);
}

void Gyro::BeginStunned(float /*recoverTime*/, Gyro* source) {
    // The source is remembered here, so a top that later falls below the death height still counts
    // as its kill.
    if (!_invicible) _lastHit = source;
}

void Gyro::Die() {
    // A second hit or fall in the same life stops here, so kills and events are not counted twice.
    if (_isDead) return;
    controlEnabled = false;
    _isDead = true;
    if (Gyro* killer = _lastHit.Get()) killer->AddKill(this);
    SetEnabled(false);
    CleanStatusEffects();
    if (weaponControl) weaponControl->DropAllWeaponUnits();
    // Listeners see the top with its effects ended and its pieces dropped, but with its object
    // still active.
    onDie.Invoke(this);
    // The player's final place is confirmed by the match instead, which may still offer a revive.
    if (isBot) FinishGame();
    if (IsPlayerGyro()) VibrateTinyPop();
    if (IsPlayerGyro()) GameSounds::Play(SoundEvent::Die);
    // Played from the effects' pools where they keep it (a death then makes nothing new), else
    // from a clone of its own.
    if (!dieVfxPrefab.empty() &&
        !(ParticleManager::instance &&
          ParticleManager::instance->SpawnPooled(dieVfxPrefab, transform().position(), DIE_VFX_LIFE_TIME)))
        if (GameObject* vfx = Instantiate(dieVfxPrefab, transform().position(), Quaternion(1, 0, 0, 0)))
            Destroy(vfx, DIE_VFX_LIFE_TIME);
    gameObject().SetActive(false);
}

void Gyro::SetWinner() {
    if (!crown) return;
    Transform& t = crown->transform();
    // The crown's own scale is the goal; it has to be read before the shrink to 0.01 overwrites
    // it.
    const float endScale = t.localScale().x;
    t.SetLocalScale(Vector3(0.01f));
    crown->SetActive(true);
    platform::DOScale(t, Vector3(endScale), 0.5f).SetEase(Ease::OutElastic);
}

void Gyro::FinishGame() {
    onFinishGame.Invoke(this);
}

void Gyro::Resurrect(Transform* spawnPoint) {
    if (spawnPoint) {
        if (_rigidbody) {
            _rigidbody->SetPosition(spawnPoint->position());
            // A top that fell to its death is still falling; it must not carry that into the revive.
            _rigidbody->SetVelocity(Vector3(0));
            _rigidbody->SetAngularVelocity(Vector3(0));
        } else {
            transform().SetPosition(spawnPoint->position());
        }
    }
    controlEnabled = true;
    SetEnabled(true);
    // Without this, Die would return at once and the revived top could not die again.
    _isDead = false;
    if (monsterRoot) monsterRoot->gameObject().SetActive(true);
    if (weaponControl) weaponControl->InitWeapons();
    gameObject().SetActive(true);
    if (!_respawnEffect) _respawnEffect = gameObject().AddComponent<RespawnEffect>();
    _respawnEffect->SetEnabled(true);
    if (IsPlayerGyro()) GameSounds::Play(SoundEvent::Revive);
    onResurrect.Invoke(this);
}

// False as long as there is no GameManager, so a top then makes no player sounds or vibrations.
bool Gyro::IsPlayerGyro() const {
    return GameManager::instance && GameManager::instance->PlayerGyro() == this;
}
