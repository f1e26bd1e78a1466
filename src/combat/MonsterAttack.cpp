/*
 * Shows and hides one effects object; StartAttackEvent shows it only after WaitForStartEvent has
 * armed it, and StopAttacking both hides it and disarms.
 */
#include "combat/MonsterAttack.h"

void MonsterAttack::Start() {
    StopAttacking();
}

void MonsterAttack::StopAttacking() {
    if (attackEffects) attackEffects->SetActive(false);
    waiting = false;
}

void MonsterAttack::StartAttacking() {
    if (attackEffects) attackEffects->SetActive(true);
}

void MonsterAttack::WaitForStartEvent() {
    waiting = true;
}

void MonsterAttack::StartAttackEvent() {
    if (waiting && attackEffects) attackEffects->SetActive(true);
}
