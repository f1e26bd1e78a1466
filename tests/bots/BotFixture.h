#pragma once
// Small staged fields of tops for the bot brains: real tops and rings, a
// hand-made list of who is on the field, and a clock set by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bots/BotBrain.h"
#include "bots/BotControls.h"
#include "bots/BotRoster.h"
#include "combat/Gyro.h"
#include "combat/WeaponControl.h"
#include "platform/Engine.h"
#include "support/WorldFixture.h"

class StagedRoster : public BotRoster {
  public:
    const std::vector<Gyro*>& Gyros() const override { return gyros; }
    Gyro* PlayerGyro() const override { return player; }

    std::vector<Gyro*> gyros;
    Gyro* player = nullptr;
};

// Records what a brain asks of its top instead of steering one.
class RecordingControls : public BotControls {
  public:
    bool IsDefending() const override { return defending; }
    void SetDefending(bool d) override {
        defending = d;
        ++stanceCalls;
    }
    void MoveInDirection(const Vector3& d) override {
        ++moves;
        lastDirection = d;
    }
    void ForgetMoves() {
        moves = 0;
        lastDirection = Vector3(0);
    }

    bool defending = true;  // every ring starts in the defend stance
    int stanceCalls = 0;
    int moves = 0;
    Vector3 lastDirection{0};
};

class BotFixture : public WorldFixture {
  protected:
    // A top with a root node and an empty ring (radius 1.5), steering allowed, on the staged field.
    // Only a top with a body can travel (install the physics first).
    Gyro* MakeTop(const std::string& name, Vector3 position, bool withBody = false) {
        GameObject* top = GameObject::Create(name);
        top->transform().SetPosition(position);
        if (withBody) top->AddComponent<platform::Rigidbody>()->SetUseGravity(false);
        GameObject* root = GameObject::Create("root", &top->transform());
        GameObject* ringNode = GameObject::Create("ring", &top->transform());
        auto* ring = ringNode->AddComponent<WeaponControl>();
        auto* gyro = top->AddComponent<Gyro>();
        gyro->root = &root->transform();
        gyro->weaponControl = ring;
        ring->owner = gyro;
        ring->LayoutWeaponUnits();
        gyro->controlEnabled = true;
        roster.gyros.push_back(gyro);
        return gyro;
    }

    Transform* MakePoint(Vector3 position) {
        GameObject* point = GameObject::Create("point");
        point->transform().SetPosition(position);
        return &point->transform();
    }

    void SetNow(float t) { world->time().time = t; }

    static Vector3 Flat(Vector3 v) {
        v.y = 0;
        return v;
    }

    StagedRoster roster;
    RecordingControls controls;
};

// The field of one brain under test: its own top and the spawn points it may wander to.
class BrainFixture : public BotFixture {
  protected:
    void Wire(BotBrain& brain) {
        brain.Bind(self);
        brain.SetRoster(roster);
        brain.SetSpawnPoints(points);
    }

    // The brain became active at time 0 and, at `steerAt`, took its first steered step
    // (ending the starting defence); the controls record from its activation on.
    template <class Brain>
    std::unique_ptr<Brain> Steering(std::unique_ptr<Brain> brain, float steerAt) {
        Wire(*brain);
        controls = RecordingControls{};
        SetNow(0);
        brain->Begin();
        SetNow(steerAt);
        brain->FixedStep();
        return brain;
    }

    bool IsSpawnPoint(Transform* t) const {
        return std::find(points.begin(), points.end(), t) != points.end();
    }

    Gyro* self = nullptr;
    std::vector<Transform*> points;
};
