/*
 * Runs the easy bot's step as a ladder: a defence in progress comes first, then a due defence
 * check, then the current flight or approach, and last the choice of a new wander point. The look
 * at the nearest top sits between the first two and can replace the target with a top to flee.
 * Timers hold absolute game times, so a rule is due once now has passed its value.
 */
#include "bots/EasyBotBrain.h"

#include "bots/BotControls.h"
#include "bots/BotGyro.h"
#include "bots/EasyBotGyro.h"
#include "combat/Gyro.h"

namespace {

float ShortInterval() {
    return Random::Range(BotGyro::TINY_TIME_INTEVAL, BotGyro::SMALL_TIME_INTEVAL);
}

float DefenseInterval() {
    return Random::Range(EasyBotGyro::MIN_DEFENSE_TIMER, EasyBotGyro::MAX_DEFENSE_TIMER);
}

}  // namespace

// Left at 0, the timer would make the bot defend almost at once. Begun at time 5, the first check
// falls between 15 and 35.
void EasyBotBrain::Begin() {
    _checkDefenseTimer = Time::time() + DefenseInterval();
}

void EasyBotBrain::CheckNearest(float now) {
    Gyro* nearest = FindNearestGyro();
    _nearestGyro = nearest;
    // The limit of 100 is a squared distance, so the top must be closer than 10, and then an even
    // chance decides.
    if (nearest &&
        math::SqrMagnitude(nearest->transform().position() - Position()) <
            EasyBotGyro::RUN_AWAY_SQR_DISTANCE &&
        Random::value() < 0.5f) {
        _targetGyro = nearest;
        SetTarget(&nearest->transform());
        _runningAway = true;
        _runAwayTimer = now + ShortInterval();
    }
    // Set whether or not a flight began, so the chance is not drawn again on every step.
    _checkNearestTimer = now + ShortInterval();
}

BotBrain::StepResult EasyBotBrain::FixedStep() {
    StepResult can = CheckCanAct();
    if (can != StepResult::Decided) return can;
    const float now = Time::time();

    if (HoldDefence(now, EasyBotGyro::MIN_DEFENSE_TIMER, EasyBotGyro::MAX_DEFENSE_TIMER,
                    EasyBotGyro::DEFENSE_COOL_DOWN_TIME))
        return StepResult::Decided;

    if (now > _checkNearestTimer) CheckNearest(now);

    // The check time stays in the past during the window; HoldDefence returns earlier on those
    // steps and sets a new one when the window closes.
    if (_checkDefenseTimer < now) {
        _controls.SetDefending(true);
        _endDefenseTimer = now + ShortInterval();
        return StepResult::Decided;
    }

    DropDeadTarget();

    if (Transform* target = Target()) {
        if (_runningAway) {
            RunAwayFromTarget(target);
            // A flight also ends with the wander target's time.
            if (now > _changeTargetTimer || now > _runAwayTimer) {
                _runningAway = false;
                ClearTarget();
            }
            return StepResult::Decided;
        }
        bool moved = UpdateSafeMoveToTarget(target);
        // Arrival and timeout both drop the point, and the next step that gets this far draws
        // another.
        if (!moved || now > _changeTargetTimer) ClearTarget();
        return StepResult::Decided;
    }

    Transform* point = FindRandomSpawnPoint();
    if (!point) return StepResult::Decided;
    SetTarget(point);
    // Wandering towards a point but keeping an eye on the nearest top: if it
    // dies, the point is dropped early.
    _targetGyro = FindNearestGyro();
    _changeTargetTimer = now + ShortInterval();
    return StepResult::Decided;
}
