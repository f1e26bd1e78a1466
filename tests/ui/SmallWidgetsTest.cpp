/*
 * Drives four small pieces of UI through a test canvas and reads back what a player would notice:
 * a sliding switch, an invisible touch blocker, a panel that keeps clear of screen cut-outs, and a
 * short message box. Each group has a fixture on top of UiFixture, which supplies the canvas and
 * helpers such as Box, Element, Click, Frames and Seconds. Tests change a widget, let frames or
 * seconds pass, then look at positions, sprites or click counts. The safe area source and the time
 * scale are static state, so the fixtures that touch them put them back in TearDown.
 */
#include <gtest/gtest.h>

#include "../platform/ui/UiFixture.h"
#include "platform/core/Log.h"
#include "platform/resources/Content.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Text.h"
#include "ui/EmptyGraphic.h"
#include "ui/MobToast.h"
#include "ui/UIToggleButton.h"
#include "ui/iOSSafeAreaPanel.h"
#include "ui/iOSSafeAreaUtils.h"

using namespace platform;
using Kesto::UI::EmptyGraphic;
using Kesto::UI::UIToggleButton;

namespace {

// The knob is a child of the background, and the toggle sits on the background's own object. The
// knob starts at y = 7 rather than 0 so that a slide which also wrote y would show up.
class ToggleTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        background = Box("Switch", nullptr, {0, 0}, {120, 60});
        knob = Element("Knob", &background->transform(), {0, 7}, {50, 50});
        toggle = background->gameObject().AddComponent<UIToggleButton>();
        toggle->stateColor = background;
        toggle->handle = knob;
        toggle->onColor = on;
        toggle->offColor = off;
    }
    std::shared_ptr<Sprite> on = Sprite::White();
    // A separate Sprite object, so comparing pointers tells the off picture from the on picture.
    std::shared_ptr<Sprite> off = std::make_shared<Sprite>(nullptr);
    Image* background = nullptr;
    RectTransform* knob = nullptr;
    UIToggleButton* toggle = nullptr;
};

TEST_F(ToggleTest, JumpsOrSlidesTheKnobAndSwapsThePicture) {
    EXPECT_TRUE(background->GetComponent<Button>()) << "the switch brings its button";
    // The second argument picks a slide (true) or a jump (false). With a jump the knob is read
    // without a frame passing, so SetOn itself must place it.
    toggle->SetOn(true, false);
    EXPECT_FLOAT_EQ(knob->anchoredPosition.x, 40);
    EXPECT_FLOAT_EQ(knob->anchoredPosition.y, 7) << "only x moves";
    EXPECT_EQ(background->sprite, on);
    EXPECT_TRUE(toggle->isOn());

    toggle->SetOn(false, true);
    EXPECT_EQ(background->sprite, off) << "the picture changes at once";
    // After 0.1 s the knob must still be strictly between the two ends, and after 0.22 s in all it
    // must have arrived. Together these bracket how long a slide may take.
    Seconds(0.1f);
    EXPECT_GT(knob->anchoredPosition.x, -40);
    EXPECT_LT(knob->anchoredPosition.x, 40);
    Seconds(0.12f);
    EXPECT_FLOAT_EQ(knob->anchoredPosition.x, -40);
    EXPECT_FLOAT_EQ(knob->anchoredPosition.y, 7);
}

TEST_F(ToggleTest, ASecondSlideStartsWhereTheFirstStopped) {
    toggle->SetOn(false, false);
    toggle->SetOn(true, true);
    Seconds(0.1f);
    const float midway = knob->anchoredPosition.x;
    ASSERT_GT(midway, -40);
    ASSERT_LT(midway, 40);
    // The switch is turned back while the knob is still on its way to 40. After one frame it must
    // lie below midway but within 20 units of it: a slide restarted from 40 would still be above
    // midway, and a jump to -40 would fall too far below.
    toggle->SetOn(false, true);
    Frames(1);
    EXPECT_LT(knob->anchoredPosition.x, midway) << "heads back from where it was, no jump to the end";
    EXPECT_GT(knob->anchoredPosition.x, midway - 20);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(knob->anchoredPosition.x, -40) << "the first slide no longer pulls";
    toggle->SetOn(true, true);
    toggle->SetOn(true, false);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(knob->anchoredPosition.x, 40) << "a jump also stops a slide under way";
}

TEST_F(ToggleTest, WorksWithoutAKnobOrBackground) {
    toggle->handle = {};
    toggle->stateColor = {};
    toggle->SetOn(true, true);
    // Two frames give the slide a chance to run, so both SetOn and the per-frame work have to cope
    // with the empty references.
    Frames(2);
    EXPECT_TRUE(toggle->isOn());
}

class EmptyGraphicTest : public UiFixture {};

TEST_F(EmptyGraphicTest, BlocksTouchesToWhatLiesUnderItWhileDrawingNothing) {
    Image* buttonImage = Box("Button", nullptr, {0, 0}, {200, 100});
    int clicks = 0;
    buttonImage->gameObject().AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    // The middle of the 720 by 1280 canvas, where the button lies. This first click proves the
    // button can be reached, so the unchanged count further down can be put down to the blocker.
    Click({360, 640});
    ASSERT_EQ(clicks, 1);

    // Covers the whole canvas and is added after the button under the same parent, so it comes
    // later in draw order and is met first by a touch.
    auto* blocker =
        Element("Blocker", nullptr, {0, 0}, {720, 1280})->gameObject().AddComponent<EmptyGraphic>();
    Click({360, 640});
    EXPECT_EQ(clicks, 1) << "the invisible graphic takes the press";
    EXPECT_EQ(GraphicRaycaster::Raycast({360, 640}), blocker);
    // With the flag off the blocker stays in place but no longer catches touches, so the same
    // click reaches the button again.
    blocker->raycastTarget = false;
    Click({360, 640});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(canvas->GraphicsInDrawOrder().back(), blocker) << "drawn last, yet nothing shows";
}

class SafeAreaTest : public UiFixture {
  protected:
    void TearDown() override {
        // The source is shared by the whole program. Clearing it keeps one test's phone from
        // reaching the next test.
        Kesto::iOSSafeAreaUtils::SetSource(std::nullopt);
        UiFixture::TearDown();
    }
    // Adds a 300 by 300 element with the panel component. The source has to be set before this
    // call, because the phone test reads the offsets straight afterwards without running a frame.
    RectTransform* Panel() {
        RectTransform* rect = Element("Safe", nullptr, {0, 0}, {300, 300});
        rect->gameObject().AddComponent<Kesto::iOSSafeAreaPanel>();
        return rect;
    }
};

TEST_F(SafeAreaTest, ADesktopHasNoInsetsAndThePanelStepsAside) {
    const Kesto::EdgeInsets insets = Kesto::iOSSafeAreaUtils::GetSafeAreaInsets();
    EXPECT_TRUE(insets.IsZero());
    EXPECT_FLOAT_EQ(Kesto::iOSSafeAreaUtils::GetScreenScale(), 2.0f);
    RectTransform* rect = Panel();
    Frames(1);
    EXPECT_FALSE(rect->GetComponent<Kesto::iOSSafeAreaPanel>()) << "removes itself";
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 300) << "the layout is left as it was";
    // Four different values pin the constructor's order as left, right, top, bottom: 1 + 20 + 300
    // + 4000 = 4321. Swapping any two would change the sum.
    Kesto::EdgeInsets ordered(1, 2, 3, 4);
    EXPECT_EQ(ordered.left + 10 * ordered.right + 100 * ordered.top + 1000 * ordered.bottom, 4321);
}

TEST_F(SafeAreaTest, ANotchedPhoneKeepsThePanelClearOfTheNotchAndTheHomeBar) {
    // A 1125x2436 pixel phone at 3 pixels per point: 44 points of notch, 34 of home indicator.
    platform::DeviceInfo::SetScreenSize(1125, 2436);
    Kesto::iOSSafeAreaUtils::SetSource(
        Kesto::iOSSafeAreaUtils::Source{Kesto::EdgeInsets(0, 0, 44, 34), 3.0f});
    RectTransform* rect = Panel();
    // Points become pixels (times 3), then canvas units (1280 units over 2436 pixels), about 1.576
    // units per point. The 34 points at the bottom thus become about 53.6 units, and the 36 left
    // at the top about 56.7.
    const float unitsPerPoint = 3.0f * 1280.0f / 2436.0f;
    EXPECT_NEAR(rect->offsetMax().y, -(44 - 8) * unitsPerPoint, 0.01f)
        << "the top margin gives 8 points back";
    EXPECT_NEAR(rect->offsetMin().y, 34 * unitsPerPoint, 0.01f);
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 0);
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(rect->anchorMax.y, 1);

    // A phone turned on its side has its notch at the left.
    Kesto::iOSSafeAreaUtils::SetSource(
        Kesto::iOSSafeAreaUtils::Source{Kesto::EdgeInsets(44, 44, 0, 21), 3.0f});
    // The screen size is unchanged, so the same factor still holds. The top inset is 0 here, and
    // taking 8 points off it would give -8, so the expected 0 shows that the margin is clamped.
    RectTransform* sideways = Panel();
    EXPECT_NEAR(sideways->offsetMin().x, 44 * unitsPerPoint, 0.01f);
    EXPECT_NEAR(sideways->offsetMax().x, -44 * unitsPerPoint, 0.01f);
    EXPECT_FLOAT_EQ(sideways->offsetMax().y, 0) << "a margin never pushes the edge outwards";
}

class MobToastTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        platform::Content::SetRoot(GYRO_CONTENT_DIR);
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        UiFixture::TearDown();
    }
};

TEST_F(MobToastTest, ShowsForTheShortOrLongTimeInRealTime) {
    struct Case {
        bool isLong;
        float stillShowing;
        float gone;
    };
    // Each pair brackets the expected end: about 2 s for a short message and about 3.5 s for a
    // long one. The second round shows a new message after the first has run out.
    for (Case c : {Case{false, 1.9f, 2.1f}, Case{true, 3.4f, 3.6f}}) {
        Time::SetTimeScale(0);  // a paused game still lets its messages go
        Kesto::MobToast::ShowToast("Saved", c.isLong);
        auto* view = Kesto::MobToastView::Instance();
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->IsShowing());
        EXPECT_EQ(view->Message(), "Saved");
        Seconds(c.stillShowing);
        EXPECT_TRUE(view->IsShowing()) << c.isLong;
        Seconds(c.gone - c.stillShowing);
        EXPECT_FALSE(view->IsShowing()) << c.isLong;
    }
}

TEST_F(MobToastTest, ANewMessageReplacesTheOldAndHideTakesItAway) {
    Kesto::MobToast::HideToast();  // nothing shown yet: nothing to do
    Kesto::MobToast::ShowToast("first", true);
    Seconds(3.0f);
    Kesto::MobToast::ShowToast("<color=#FF0000>second</color>", false);
    auto* view = Kesto::MobToastView::Instance();
    EXPECT_EQ(view->Message(), "<color=#FF0000>second</color>");
    // By now 4 s have passed since the first message, more than the 3.5 s or so a long one lasts.
    // A leftover timer from it would have hidden the second message, which is only 1 s old.
    Seconds(1.0f);
    EXPECT_TRUE(view->IsShowing()) << "the new message has its own time";
    Kesto::MobToast::HideToast();
    EXPECT_FALSE(view->IsShowing());
    auto* label = view->gameObject().GetComponentInChildren<Text>(true);
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->supportRichText) << "markup in a message is shown, not obeyed";
    // A short line near the bottom on its own canvas, not a band across the screen.
    const Rect box = label->rectTransform()->parentRect()->canvasRect();
    EXPECT_LT(box.yMax(), 1280 * 0.25f);
    EXPECT_GT(box.y, 0);
    EXPECT_LT(box.width, 720);
    // Touches on the text pass through to whatever lies beneath it.
    EXPECT_FALSE(label->raycastTarget);
}

}  // namespace
