#include "bots/AutoplayPilot.h"

#include <utility>

#include "bots/BotBrain.h"
#include "bots/BotGyro.h"
#include "bots/BotRoster.h"
#include "bots/BotTuning.h"
#include "bots/NormalBotBrain.h"
#include "combat/Gyro.h"
#include "combat/PlayerGyro.h"
#include "combat/WeaponControl.h"
#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"

namespace {

void HoldEngineMouseButton(bool held) {
    platform::Input::State().InjectMouseButton(0, held);
}

}  // namespace

AutoplayPilot::AutoplayPilot() : _brain(std::make_unique<NormalBotBrain>(*this, BotTuning::Normal())) {}

AutoplayPilot::~AutoplayPilot() = default;

void AutoplayPilot::SetJoystick(platform::Joystick* joystick) {
    _joystick = joystick;
}

void AutoplayPilot::SetPointerHook(std::function<void(bool)> setPointerHeld) {
    _setPointerHeld = std::move(setPointerHeld);
}

void AutoplayPilot::SetSpawnPoints(std::vector<Transform*> points) {
    _brain->SetSpawnPoints(std::move(points));
}

void AutoplayPilot::SetRoster(const BotRoster& roster) {
    _brain->SetRoster(roster);
}

Vector2 AutoplayPilot::StickForDirection(const Vector3& direction) {
    // PlayerGyro turns the stick (h, v) to the yaw atan2(h, v): up is +z, right is +x.
    // The world's horizontal plane maps straight onto the stick, at full deflection.
    return math::SafeNormalize(Vector2(direction.x, direction.z));
}

void AutoplayPilot::Awake() {
    _gyro = GetComponent<Gyro>();
    if (!_gyro) {
        Log::Warning("AutoplayPilot on " + gameObject().name() + " has no Gyro to steer");
        return;
    }
    _weaponControl = _gyro->weaponControl;
    _brain->Bind(_gyro);
    if (_weaponControl) {
        _weaponControl->onLoseWeapon.Add(this, &AutoplayPilot::OnLoseWeapons);
        _subscribedRing = _weaponControl;
    }
}

void AutoplayPilot::Start() {
    ConnectPointer();
    _brain->Begin();
}

void AutoplayPilot::ConnectPointer() {
    if (_setPointerHeld) return;
    PlayerGyro* player = GetComponent<PlayerGyro>();
    if (!player) {
        _setPointerHeld = HoldEngineMouseButton;
        return;
    }
    _previousReadPointer = player->readPointer;
    _readsThroughPlayerGyro = true;
    // A handle, not `this`: PlayerGyro may outlive the pilot by a frame.
    player->readPointer = [pilot = Ref<AutoplayPilot>(this)] {
        PlayerPointer pointer;
        if (AutoplayPilot* p = pilot.Get()) pointer.primaryHeld = p->_pointerHeld;
        return pointer;
    };
}

void AutoplayPilot::FixedUpdate() {
    _movedThisStep = false;
    if (_brain->SpawnPoints().empty()) AdoptMatchSpawnPoints();
    BotBrain::StepResult result = _brain->FixedStep();
    // Held again every step, so a release from elsewhere (focus loss) cannot flip the stance behind the
    // brain.
    if (result == BotBrain::StepResult::Decided) WritePointer(_pointerHeld);
    // Unlike a bot, the player may be revived, so on death the pilot only lets go and waits.
    if (result != BotBrain::StepResult::Decided && _gyro && _gyro->IsDead() && _pointerHeld)
        WritePointer(false);
    if (platform::Joystick* stick = FindJoystick()) {
        // PlayerGyro moves whenever the stick is pushed, so a step without travel must leave it at rest.
        if (_movedThisStep)
            stick->SetDeflection(_stick);
        else
            stick->Release();
    }
}

void AutoplayPilot::OnDisable() {
    if (platform::Joystick* stick = _joystick.Get()) stick->Release();
    WritePointer(false);
}

void AutoplayPilot::OnDestroy() {
    if (_readsThroughPlayerGyro)
        if (PlayerGyro* player = GetComponent<PlayerGyro>()) player->readPointer = _previousReadPointer;
    if (WeaponControl* ring = _subscribedRing.Get())
        ring->onLoseWeapon.Remove(this, &AutoplayPilot::OnLoseWeapons);
}

void AutoplayPilot::OnLoseWeapons(WeaponControl* weaponControl) {
    _brain->OnLoseWeapons(weaponControl);
}

void AutoplayPilot::SetDefending(bool defending) {
    WritePointer(!defending);
}

void AutoplayPilot::MoveInDirection(const Vector3& direction) {
    Vector2 stick = StickForDirection(direction);
    // A zero stick would be read as "not pushed" and keep the heading; that is what the brain meant.
    _stick = stick;
    _movedThisStep = stick.x != 0 || stick.y != 0;
}

void AutoplayPilot::AdoptMatchSpawnPoints() {
    // The bots wander between the points drawn for this match; the pilot shares them.
    for (Gyro* g : _brain->Roster().Gyros()) {
        BotGyro* bot = g ? g->GetComponent<BotGyro>() : nullptr;
        if (bot && !bot->Brain().SpawnPoints().empty()) {
            _brain->SetSpawnPoints(bot->Brain().SpawnPoints());
            return;
        }
    }
}

platform::Joystick* AutoplayPilot::FindJoystick() {
    if (platform::Joystick* stick = _joystick.Get()) return stick;
    // The stick PlayerGyro reads is the one to move; it is looked up each time because
    // PlayerGyro only finds its stick when the match starts.
    if (PlayerGyro* player = GetComponent<PlayerGyro>()) return player->GetJoystick();
    return World::Get().FindObjectOfType<platform::Joystick>();
}

void AutoplayPilot::WritePointer(bool held) {
    _pointerHeld = held;
    if (_setPointerHeld) _setPointerHeld(held);
}
