#include "combat/WeaponControl.h"

#include <algorithm>

#include "combat/Gyro.h"
#include "combat/WeaponUnit.h"
#include "combat/WeaponUnitPool.h"
#include "utilities/MathUtils.h"

float WeaponControl::GetRadiusProgress() const {
    if (_radius < PROGRESS_MIN_RADIUS) return 0;
    return (_radius - PROGRESS_MIN_RADIUS) / PROGRESS_RADIUS_RANGE;
}

int WeaponControl::CalcGroupNumber(int totalUnits) {
    for (int g = MIN_GROUP_COUNT; g <= MAX_GROUP_COUNT; ++g)
        if (MAX_NUMBER_IN_GROUP * g >= totalUnits) return g;
    return MAX_GROUP_COUNT;
}

float WeaponControl::CalcRadius(int number) {
    if (number < START_GROUPING_COUNT)
        return MathUtils::CubicEaseOut(static_cast<float>(number), UNGROUP_START_RADIUS,
                                       UNGROUP_MAX_RADIUS_ADD, static_cast<float>(UNGROUP_MAX_COUNT));
    return MathUtils::CubicEaseOut(static_cast<float>(number - START_GROUPING_COUNT), GROUP_START_RADIUS,
                                   GROUP_MAX_RADIUS_ADD, static_cast<float>(GROUP_MAX_COUNT));
}

void WeaponControl::Update() {
    // However many pieces came and went this frame, the ring is laid out once.
    if (!_needsLayoutUnits) return;
    _needsLayoutUnits = false;
    LayoutWeaponUnits();
}

void WeaponControl::LayoutWeaponUnits() {
    const int n = GetWeaponCount();
    _radius = CalcRadius(n);
    int cycle = 0;
    if (n >= START_GROUPING_COUNT) cycle = std::min(n / CalcGroupNumber(n), MAX_NUMBER_IN_GROUP);
    for (int i = 0; i < n; ++i) {
        WeaponUnit* unit = _units[static_cast<size_t>(i)];
        unit->SetAzimuth(-360.0f * static_cast<float>(i) / static_cast<float>(n));
        float size = 1.0f;
        if (cycle > 0)
            size = 1.0f + (MAX_SIZE_DELTA / static_cast<float>(cycle)) * static_cast<float>(i % cycle);
        unit->SetSize(size);
        unit->SetDefending(_defending, _radius, false, 0);
    }
}

void WeaponControl::AppendWeaponUnit(WeaponUnit* unit) {
    if (!unit) return;
    unit->SetUnderControl(this);
    _units.push_back(unit);
    _needsLayoutUnits = true;
}

void WeaponControl::RemoveWeaponUnit(WeaponUnit* unit) {
    // Pieces leave from the back when the ring is dropped, so search from there.
    auto it = std::find(_units.rbegin(), _units.rend(), unit);
    if (it != _units.rend()) _units.erase(std::next(it).base());
    _needsLayoutUnits = true;
    onLoseWeapon.Invoke(this);
}

void WeaponControl::InitWeapons() {
    // Room for as many pieces as the ring's layout is shaped for, so collecting never grows the list.
    _units.reserve(START_GROUPING_COUNT + GROUP_MAX_COUNT);
    CreateWeaponUnit();
    CreateWeaponUnit();
    LayoutWeaponUnits();
    // The starting pieces stand in place at once instead of gliding in.
    for (WeaponUnit* unit : _units) unit->UpdateImmediately();
}

WeaponUnit* WeaponControl::CreateWeaponUnit() {
    GameObject* piece = WeaponUnitPool::Make(weaponUnitPrefab, &transform());
    WeaponUnit* unit = piece ? piece->GetComponent<WeaponUnit>() : nullptr;
    if (!unit) {
        Log::Error("Weapon unit template \"" + weaponUnitPrefab + "\" gives no WeaponUnit");
        if (piece) Destroy(piece);
        return nullptr;
    }
    AppendWeaponUnit(unit);
    return unit;
}

void WeaponControl::DropAllWeaponUnits() {
    // From the back, each piece taking itself out of the list as it leaves, so no
    // copy of the list is needed; the bound check covers a handler that shortens it.
    for (size_t i = _units.size(); i-- > 0;)
        if (i < _units.size()) _units[i]->SetDropped();
    _units.clear();
}

void WeaponControl::SetDefending(bool defending) {
    if (defending != _defending) {
        _defending = defending;
        const int n = GetWeaponCount();
        if (n > 0) {
            const float step = std::min(DEFEND_CHANGE_TIME / static_cast<float>(n), DEFEND_MAX_DELAY);
            for (int i = 0; i < n; ++i)
                _units[static_cast<size_t>(i)]->SetDefending(defending, _radius, true,
                                                             static_cast<float>(i) * step);
        }
    }
    // Before the countdown is over the shield keeps whatever it showed.
    if (owner && owner->controlEnabled && sheildObject) sheildObject->SetActive(_defending);
}
