/*
 * Interpolates the ring's scale from radius progress on enable; later growth waits for the next
 * one.
 */
#include "combat/DefendRing.h"

#include "combat/WeaponControl.h"

void DefendRing::OnEnable() {
    if (!weapons || !ring) return;
    const float t = math::Clamp01(weapons->GetRadiusProgress());
    ring->SetLocalScale(Vector3(math::Lerp(minRingSize, maxRingSize, t)));
}
