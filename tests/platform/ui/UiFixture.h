/*
 * Builds the canvas and event system before each test and gives the tests their elements and
 * pointer input. A derived SetUp calls this one first, since Element hangs new objects under the
 * canvas made here. Mouse hands one frame of input to the event system but does not advance the
 * world; that takes Frames.
 */
#pragma once
// A world with one canvas on a screen of the reference size (one pixel per
// canvas unit), and helpers to build UI elements under it.
#include "platform/core/GameObject.h"
#include "platform/device/DeviceInfo.h"
#include "platform/input/InputState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldFixture.h"

class UiFixture : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        platform::DeviceInfo::SetScreenSize(720, 1280);
        canvasObject = platform::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<platform::Canvas>();
        canvasObject->AddComponent<platform::RectTransform>();
        events = world->EmplaceSystem<platform::EventSystem>();
    }
    void TearDown() override {
        // The screen size is static state, so it is reset here to keep it from reaching later
        // tests.
        platform::DeviceInfo::Reset();
        WorldFixture::TearDown();
    }

    platform::RectTransform* Element(const char* name, platform::Transform* parent,
                                     platform::Vector2 position, platform::Vector2 size) {
        // A null parent means the canvas. With the default centred anchors, position {0, 0} is
        // then screen point (360, 640).
        auto* go = platform::GameObject::Create(name, parent ? parent : &canvasObject->transform());
        auto* rt = go->AddComponent<platform::RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }
    platform::Image* Box(const char* name, platform::Transform* parent, platform::Vector2 position,
                         platform::Vector2 size) {
        return Element(name, parent, position, size)->gameObject().AddComponent<platform::Image>();
    }

    // One frame of pointer input: the mouse at `p`, with the left button's edges.
    void Mouse(platform::Vector2 p, bool down, bool held, bool up) {
        // A new input frame is opened before the edges are injected, so Process sees the position
        // and this call's edges together.
        input.BeginFrame();
        input.SetMousePosition(p);
        if (down) input.InjectMouseButton(0, true);
        if (up) input.InjectMouseButton(0, false);
        (void)held;
        events->Process(input);
    }
    void Click(platform::Vector2 p) {
        Mouse(p, true, true, false);
        Mouse(p, false, false, true);
    }
    void Drag(platform::Vector2 from, platform::Vector2 to, int steps) {
        // The button goes down and stays down; the caller sends the release.
        Mouse(from, true, true, false);
        for (int i = 1; i <= steps; ++i) {
            Mouse(from + (to - from) * (float(i) / float(steps)), false, true, false);
            // A world frame follows each move, so fewer steps over the same distance make a faster
            // drag.
            Frames(1);
        }
    }

    platform::GameObject* canvasObject = nullptr;
    platform::Canvas* canvas = nullptr;
    platform::EventSystem* events = nullptr;
    platform::InputState input;
};
