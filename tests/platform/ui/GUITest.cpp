/*
 * Checks the immediate-mode GUI: what a component draws in OnGUI becomes a list of label commands
 * whose texts and rectangles the tests read. A frame has to run after the component is added, and
 * GUIPainter::Collect then fills GUI::commands() from the world.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/GUI.h"
#include "platform/ui/GUIPainter.h"
#include "support/WorldFixture.h"

using namespace platform;

namespace {

class Overlay : public Component {
  public:
    void OnGUI() override {
        GUILayout::BeginArea(Rect(10, 20, 160, 60));
        GUILayout::Label("OpenGLES3", style);
        GUILayout::BeginHorizontal();
        GUILayout::Label("FPS:", style);
        GUILayout::Label("60", style);
        GUILayout::EndHorizontal();
        GUILayout::EndArea();
    }
    GUIStyle style;
};

class GUITest : public WorldFixture {};

TEST_F(GUITest, LayoutStacksLinesAndRowsInsideTheArea) {
    GameObject::Create("Fps")->AddComponent<Overlay>();
    Frames(1);  // OnGUI runs for started components only
    GUIPainter::Collect(*world);
    const auto& c = GUI::commands();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].text, "OpenGLES3");
    EXPECT_EQ(c[0].rect.x, 10);
    EXPECT_EQ(c[0].rect.y, 20);
    // Only the order of positions is asked for, since the height of a line depends on the style.
    EXPECT_GT(c[1].rect.y, c[0].rect.y) << "the row is below the first line";
    EXPECT_EQ(c[1].rect.x, 10);
    EXPECT_EQ(c[2].rect.y, c[1].rect.y) << "labels of a row share its line";
    EXPECT_GT(c[2].rect.x, c[1].rect.x);
}

TEST_F(GUITest, EveryFrameStartsEmptyAndInactiveObjectsDrawNothing) {
    GameObject* go = GameObject::Create("Fps");
    go->AddComponent<Overlay>();
    Frames(1);
    GUIPainter::Collect(*world);
    // Collecting twice tells a fresh list from an appended one: three labels give 3 commands,
    // where appending would leave 6.
    GUIPainter::Collect(*world);
    EXPECT_EQ(GUI::commands().size(), 3u);
    go->SetActive(false);
    GUIPainter::Collect(*world);
    EXPECT_TRUE(GUI::commands().empty());
}

}  // namespace
