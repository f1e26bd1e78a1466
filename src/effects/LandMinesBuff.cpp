/*
 * Drops mines at the top's position at a fixed interval while the effect ticks, tagging each with
 * its owner and counting it.
 */
#include "effects/LandMinesBuff.h"

#include "combat/Gyro.h"
#include "effects/ItemManager.h"
#include "effects/Mine.h"
#include "effects/MinePool.h"
#include "effects/StatusEffectResource.h"
#include "platform/Engine.h"

// The first mine waits a full TIME_PER_MINE.
void LandMinesBuff::StartEffect(Gyro* gyro) {
    lifeTime = DEFAULT_LIFE_TIME;
    ScheduleNextMine();
    StatusEffect::StartEffect(gyro);
}

void LandMinesBuff::Tick(Gyro* gyro) {
    if (Time::time() >= _nextMineTime) {
        // When no mine can be laid, the turn is skipped uncounted and the timer still restarts.
        if (gyro && resource && !resource->prefab.empty()) {
            if (Mine* m = MinePool::Lay(resource->prefab, gyro->transform().position())) {
                m->owner = gyro;
                if (ItemManager::instance) ItemManager::instance->CountMineLaid();
            }
        }
        // Timed from this frame, so a late frame delays every later mine.
        ScheduleNextMine();
    }
    StatusEffect::Tick(gyro);
}

void LandMinesBuff::ScheduleNextMine() {
    _nextMineTime = Time::time() + TIME_PER_MINE;
}
