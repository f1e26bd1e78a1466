/*
 * Checks that sliders and input fields turn presses and typed text into values, visible changes
 * and events. Text reaches a field in two ways: TextInput::Commit leaves it to be picked up when a
 * frame runs, while Type changes the field at once. Finished edits are collected in `ended`.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/TextInput.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, SliderFollowsThePointerAlongItsTrack) {
    Image* track = Box("Slider", nullptr, {0, 0}, {400, 40});  // x 160 .. 560 on screen
    Slider* slider = track->gameObject().AddComponent<Slider>();
    RectTransform* fill = Element("Fill", &track->transform(), {0, 0}, {0, 0});
    fill->anchorMin = {0, 0};
    // The slider shows its value by moving anchorMax.x, so the fill starts with no width at the
    // left edge.
    fill->anchorMax = {0, 1};
    slider->fillRect = fill;
    std::vector<float> seen;
    slider->onValueChanged.Add([&](float v) { seen.push_back(v); });
    // The press alone sets the value: (260 - 160) / 400 = 0.25.
    Mouse({260, 640}, true, true, false);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    EXPECT_NEAR(fill->anchorMax.x, 0.25f, 1e-4);
    Mouse({700, 640}, false, true, false);  // dragged past the end
    EXPECT_NEAR(slider->value(), 1, 1e-4);
    Mouse({700, 640}, false, false, true);
    // The values 0.25 and 1 were reported; the release changed nothing and adds no third call.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(WidgetTest, SliderWholeNumbersAndRange) {
    Slider* slider = Box("Slider", nullptr, {0, 0}, {400, 40})->gameObject().AddComponent<Slider>();
    slider->minValue = 1;
    slider->maxValue = 5;
    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->value(), 3);
    slider->SetValue(99);
    EXPECT_EQ(slider->value(), 5);
    EXPECT_NEAR(slider->normalizedValue(), 1, 1e-6);
}

class InputFieldTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // TextInput is static, so text left by an earlier test is dropped first.
        TextInput::Clear();
        Image* box = Box("Name", nullptr, {0, 0}, {400, 60});
        field = box->gameObject().AddComponent<InputField>();
        label = Element("Text", &box->transform(), {0, 0}, {400, 60})->gameObject().AddComponent<Text>();
        field->textComponent = label;
        field->onEndEdit.Add([this](const std::string& s) { ended.push_back(s); });
    }
    InputField* field = nullptr;
    Text* label = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, ClickFocusesAndTypedTextArrives) {
    // Text committed while no field has the focus must not turn up after the click.
    TextInput::Commit("typed before focus");
    Click({360, 640});
    ASSERT_TRUE(field->isFocused());
    TextInput::Commit("玩家");
    Frames(1);
    EXPECT_EQ(field->text(), "玩家");
    EXPECT_EQ(label->text, "玩家");
}

TEST_F(InputFieldTest, LimitCountsCharactersNotBytes) {
    field->characterLimit = 3;
    // Each of these characters takes three bytes in UTF-8, so the limit of 3 keeps nine bytes and
    // Backspace removes three.
    field->Type("陀螺大战");
    EXPECT_EQ(field->text(), "陀螺大");
    field->Backspace();
    EXPECT_EQ(field->text(), "陀螺");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
    // The second field is centred at (360, 1040), where the later click lands.
    Box("Other", nullptr, {0, 400}, {100, 100})->gameObject().AddComponent<InputField>();
    Click({360, 640});
    field->Type("Kesto");
    Click({360, 1040});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Kesto"});
}

}  // namespace
