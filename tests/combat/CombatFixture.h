#pragma once
// A fresh world with physics, a floor and the combat templates, plus helpers
// that place tops and loose pieces the way a match does.
#include <gtest/gtest.h>

#include "combat/CombatTemplates.h"
#include "combat/DefendRing.h"
#include "combat/Gyro.h"
#include "combat/GyroCollider.h"
#include "combat/WeaponControl.h"
#include "combat/WeaponUnit.h"
#include "match/Layers.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/WorldFixture.h"

class CombatFixture : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Layers::DefineProjectLayers();
        RegisterCombatTemplates();
        physics = &platform::PhysicsWorld::Install(*world);
        // Flying pieces meet only the floor and the walls.
        for (int layer = 0; layer < platform::LayerMask::kCount; ++layer)
            if (layer != Layers::Ground() && layer != Layers::Wall())
                physics->IgnoreLayerCollision(Layers::FlyingWeapon(), layer, true);
        ground = GameObject::Create("ground");
        ground->SetLayer(Layers::Ground());
        ground->transform().SetPosition(Vector3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->SetSize(Vector3(400, 1, 400));
    }

    // One physics step per frame keeps step counts exact.
    void Steps(int n) { world->RunFrames(n, 0.02f); }

    // A top as the match makes it: cloned, then let in (its setup runs on the next frame).
    Gyro* SpawnGyro(const Vector3& position, bool letIn = true) {
        GameObject* o = Instantiate(CombatTemplates::GYRO_BASE, position, Quaternion(1, 0, 0, 0));
        Gyro* gyro = o->GetComponent<Gyro>();
        if (letIn) {
            gyro->SetEnabled(true);
            Steps(1);
        }
        return gyro;
    }

    // A top that is let in with no ring, for rules about the body alone.
    Gyro* BareGyro(const Vector3& position) {
        Gyro* g = SpawnGyro(position, false);
        g->weaponControl = nullptr;
        g->SetEnabled(true);
        Steps(1);
        return g;
    }

    // A piece scattered on the arena: it lies loose from its first frame.
    WeaponUnit* SpawnLoosePiece(const Vector3& position) {
        GameObject* o = Instantiate(CombatTemplates::WEAPON_UNIT, position, Quaternion(1, 0, 0, 0));
        Steps(1);
        return o->GetComponent<WeaponUnit>();
    }

    // A ring node of its own, standing still at (0, 5, 0), with real pieces cloned from the
    // template; not laid out yet.
    WeaponControl* MakeLooseRing(int pieces) {
        GameObject* node = GameObject::Create("ring");
        node->transform().SetPosition(Vector3(0, 5, 0));
        auto* ring = node->AddComponent<WeaponControl>();
        ring->weaponUnitPrefab = CombatTemplates::WEAPON_UNIT;
        for (int i = 0; i < pieces; ++i) ring->CreateWeaponUnit();
        return ring;
    }

    // Adds pieces to a ring and lets it lay them out and settle.
    void GrowRing(WeaponControl* ring, int count) {
        for (int i = 0; i < count; ++i) ring->CreateWeaponUnit();
        Steps(15);
    }

    Collider& BodyOf(Gyro* gyro) { return *gyro->GetComponent<SphereCollider>(); }
    Collider& ColliderOf(WeaponUnit* unit) { return *unit->BodyCollider(); }

    platform::ScopedLogCapture log;
    platform::PhysicsWorld* physics = nullptr;
    GameObject* ground = nullptr;
};
