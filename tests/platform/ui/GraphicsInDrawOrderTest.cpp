#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// Not a graphic, but sits on the same objects as graphics and is met first.
class Marker : public Component {};

class GraphicsInDrawOrderTest : public UiFixture {};

TEST_F(GraphicsInDrawOrderTest, ListsLiveEnabledGraphicsOfEveryKindAmongOtherComponents) {
    RectTransform* first = Element("First", nullptr, {0, 0}, {100, 100});
    first->gameObject().AddComponent<Marker>();
    Image* image = first->gameObject().AddComponent<Image>();
    RectTransform* second = Element("Second", nullptr, {0, 0}, {100, 100});
    second->gameObject().AddComponent<Marker>();
    Text* text = second->gameObject().AddComponent<Text>();
    Image* disabled = Box("Disabled", nullptr, {0, 0}, {100, 100});
    disabled->SetEnabled(false);
    Image* doomed = Box("Doomed", nullptr, {0, 0}, {100, 100});
    world->Destroy(doomed);

    // Asked repeatedly: the answer for a kind of component must not stick to another kind.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Graphic*> expected{image, text};
        EXPECT_EQ(canvas->GraphicsInDrawOrder(), expected) << "pass " << pass;
    }
}

}  // namespace
