#pragma once
// A bench for the weapon ring (only with --dev --scene WeaponDev): eight tops in rows of three, each
// loaded with `weaponNumber` pieces. With no top steered, the mouse button switches every ring
// between defending (released) and attacking (held).
#include <string>
#include <vector>

#include "platform/Engine.h"

class Database;
class Gyro;

class WeaponDev : public Component {
  public:
    static constexpr const char* SCENE = "WeaponDev";

    explicit WeaponDev(Database* database = nullptr, int controlIndex = -1)
        : database(database), controlIndex(controlIndex) {}

    Database* database = nullptr;
    std::string gyroPrefab = "GyroBase";
    int weaponNumber = 6;
    int controlIndex = -1;  // negative: nobody is steered

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    const std::vector<Gyro*>& Gyros() const { return _gyros; }
    // The bench scene: floor, light, camera and the bench itself.
    static void Register();

  private:
    Coroutine ArmNextFrame();
    std::vector<Gyro*> _gyros;
};
