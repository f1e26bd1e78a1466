#include "combat/FlyingWeapon.h"

#include "combat/GyroCollider.h"
#include "match/Layers.h"

void FlyingWeapon::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer() != Layers::Gyro()) return;
    auto* link = other.gameObject().GetComponent<GyroCollider>();
    Gyro* gyro = link ? link->gyro : nullptr;
    if (!gyro) {
        Transform* parent = other.transform().parent();
        Transform* grandparent = parent ? parent->parent() : nullptr;
        Log::Error(std::string("Failed to get component Gyro in parent! ") +
                   (grandparent ? grandparent->gameObject().name() : std::string()));
    }
    // A top that is found is left alone: these pieces only show the ring, they do not fight.
}
