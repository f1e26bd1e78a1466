#pragma once
// A fresh engine world per test, advanced frame by frame with a fixed delta.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

class WorldFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        world = std::make_unique<platform::World>();
        platform::Random::InitState(12345);
    }
    void TearDown() override { world.reset(); }

    void Frames(int n, float dt = 1.0f / 60.0f) { world->RunFrames(n, dt); }
    void Seconds(float s, float dt = 1.0f / 60.0f) {
        int frames = static_cast<int>(s / dt + 0.5f);
        world->RunFrames(frames, dt);
    }

    std::unique_ptr<platform::World> world;
};
