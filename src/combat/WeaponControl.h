#pragma once
// A top's ring of weapon pieces: lays them out on one circle that grows with
// their number, switches them between the attack and defend stances in a
// quick wave, and drops them all when the top dies.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "progression/ModelRecipe.h"

class Gyro;
class WeaponUnit;

class WeaponControl : public Component {
  public:
    static constexpr float DEFEND_CHANGE_TIME = 0.2f;
    static constexpr float DEFEND_MAX_DELAY = 0.01666667f;
    static constexpr int START_GROUPING_COUNT = 30;
    static constexpr int UNGROUP_MAX_COUNT = 180;
    static constexpr int GROUP_MAX_COUNT = 870;
    static constexpr float UNGROUP_START_RADIUS = 1.5f;
    static constexpr float UNGROUP_MAX_RADIUS_ADD = 4.5f;
    static constexpr float GROUP_START_RADIUS = 3.4f;
    static constexpr float GROUP_MAX_RADIUS_ADD = 3.4f;
    static constexpr float PROGRESS_MIN_RADIUS = 2.2f;
    static constexpr float PROGRESS_RADIUS_RANGE = 3.3f;
    static constexpr int MIN_GROUP_COUNT = 6;
    static constexpr int MAX_GROUP_COUNT = 15;
    static constexpr int MAX_NUMBER_IN_GROUP = 12;
    static constexpr float MAX_SIZE_DELTA = 0.75f;

    // Template settings.
    Gyro* owner = nullptr;
    GameObject* sheildObject = nullptr;
    std::string weaponUnitPrefab;  // template name of a piece
    ModelRecipe weaponSkinPrefab;  // the look of this top's pieces, from its skin

    bool IsDefending() const { return _defending; }
    float Radius() const { return _radius; }
    int GetWeaponCount() const { return static_cast<int>(_units.size()); }
    float GetRadiusProgress() const;
    const std::vector<WeaponUnit*>& Units() const { return _units; }

    void AppendWeaponUnit(WeaponUnit* unit);
    void RemoveWeaponUnit(WeaponUnit* unit);
    void InitWeapons();
    WeaponUnit* CreateWeaponUnit();
    void DropAllWeaponUnits();
    void SetDefending(bool defending);

    void LayoutWeaponUnits();
    static int CalcGroupNumber(int totalUnits);
    static float CalcRadius(int number);

    Event<WeaponControl*> onLoseWeapon;

    void Update() override;

  private:
    bool _defending = true;
    std::vector<WeaponUnit*> _units;
    bool _needsLayoutUnits = false;
    float _radius = 0;
    [[maybe_unused]] int _numberPerGroup = 0;
};
