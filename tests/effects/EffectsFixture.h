#pragma once
// Combat world plus the effect templates, the shipped effect assets and an item
// manager that counts what items and mines do.
#include <string>
#include <vector>

#include "combat/CombatFixture.h"
#include "effects/EffectTemplates.h"
#include "effects/ItemManager.h"
#include "effects/Mine.h"
#include "effects/StatusEffect.h"
#include "effects/StatusEffectResource.h"
#include "platform/resources/Content.h"

class EffectsFixture : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        platform::Content::SetRoot(GYRO_CONTENT_DIR);
        RegisterEffectTemplates();
        items = GameObject::Create("ItemManager")->AddComponent<ItemManager>();
    }
    void TearDown() override {
        CombatFixture::TearDown();
        platform::Content::ClearRoot();
    }

    static StatusEffectResource* Asset(const char* name) {
        StatusEffectResource* r = StatusEffectResource::Load(std::string("effects/") + name + ".json");
        EXPECT_NE(r, nullptr) << name;
        return r;
    }

    int CountObjectsNamed(const std::string& name) const {
        int n = 0;
        for (GameObject* o : world->RootObjects())
            if (o->name() == name) ++n;
        return n;
    }

    // A top without ring pieces, so tops placed close together never kill each other.
    Gyro* SpawnBareGyro(const Vector3& position) {
        Gyro* gyro = SpawnGyro(position);
        std::vector<WeaponUnit*> units = gyro->weaponControl->Units();
        for (WeaponUnit* unit : units) {
            gyro->weaponControl->RemoveWeaponUnit(unit);
            Destroy(&unit->gameObject());
        }
        return gyro;
    }

    // Moves a top at once, leaving it at rest.
    static void Teleport(Gyro* gyro, const Vector3& position) {
        gyro->rigidbody()->SetPosition(position);
        gyro->rigidbody()->SetVelocity(Vector3(0));
        gyro->transform().SetPosition(position);
    }

    ItemManager* items = nullptr;
};
