#include "bots/NormalBotBrain.h"

#include "bots/BotControls.h"
#include "bots/BotGyro.h"
#include "bots/BotRoster.h"
#include "combat/Gyro.h"

namespace {

// Another top this many ring radii away counts as a threat at a defence check.
constexpr float THREAT_RADIUS_SCALE = 3.0f;
// Target draw: below the first the player, below the second the farthest top, else a spawn point.
constexpr float CHASE_PLAYER_CHANCE = 0.1f;
constexpr float CHASE_FURTHEST_CHANCE = 0.3f;

float ShortInterval() {
    return Random::Range(BotGyro::TINY_TIME_INTEVAL, BotGyro::SMALL_TIME_INTEVAL);
}

float TargetLifetime() {
    return Random::Range(BotGyro::SMALL_TIME_INTEVAL, BotGyro::MID_TIME_INTEVAL);
}

}  // namespace

NormalBotBrain::NormalBotBrain(BotControls& controls, const BotTuning& tuning)
    : BotBrain(controls), _tuning(tuning) {}

BotBrain::StepResult NormalBotBrain::FixedStep() {
    StepResult can = CheckCanAct();
    if (can != StepResult::Decided) return can;
    const float now = Time::time();

    if (HoldDefence(now, _tuning.nextCheckMin, _tuning.nextCheckMax, _tuning.defenseCoolDownTime))
        return StepResult::Decided;

    if (_checkDefenseTimer < now) {
        if (AreGyrosAround(THREAT_RADIUS_SCALE * RingRadius()))
            DefendOrRunAway();
        else
            _checkDefenseTimer = now + ShortInterval();
    }

    DropDeadTarget();

    if (Transform* target = Target()) {
        if (_runningAway) {
            RunAwayFromTarget(target);
            if (now > _changeTargetTimer) {
                _runningAway = false;
                ClearTarget();
            }
            return StepResult::Decided;
        }
        bool moved = UpdateSafeMoveToTarget(target);
        if (!moved || _changeTargetTimer < now) ClearTarget();
        return StepResult::Decided;
    }

    PickTarget(now);
    return StepResult::Decided;
}

void NormalBotBrain::PickTarget(float now) {
    float u = Random::value();
    if (u >= CHASE_FURTHEST_CHANCE) {
        if (Transform* point = FindRandomSpawnPoint()) {
            SetTarget(point);
            // The bot's own top never dies while it steers, so a point is never dropped for a death.
            _targetGyro = _gyro;
            _changeTargetTimer = now + TargetLifetime();
        }
        return;
    }
    Gyro* chosen = u < CHASE_PLAYER_CHANCE ? _roster->PlayerGyro() : FindFurthestGyro();
    _targetGyro = chosen;
    if (chosen) {
        SetTarget(&chosen->transform());
        _changeTargetTimer = now + TargetLifetime();
    }
}

void NormalBotBrain::OnLoseWeapons(WeaponControl*) {
    // The ring empties when the top dies; a dead or not yet steering top does not answer.
    if (CheckCanAct() != StepResult::Decided) return;
    DefendOrRunAway();
}

void NormalBotBrain::DefendOrRunAway() {
    const float now = Time::time();
    if (now <= _respondCheckTimer) return;
    _respondCheckTimer = now + _tuning.respondInterval;

    float u = Random::value();
    if (u < _tuning.defendChance) {
        if (now > _defenseCoolDownTimer) {
            _controls.SetDefending(true);
            _endDefenseTimer = now + ShortInterval();
            return;
        }
        if (!_tuning.fleeWhileCoolingDown) return;
    }
    RunAway(now);
}

void NormalBotBrain::RunAway(float now) {
    Gyro* nearest = FindNearestGyro();
    _targetGyro = nearest;
    // With nobody near, the bot backs away from wherever it was heading.
    if (nearest) SetTarget(&nearest->transform());
    _changeTargetTimer = now + BotGyro::RUN_AWAY_TIME;
    _runningAway = true;
    _checkDefenseTimer = now + ShortInterval();
}
