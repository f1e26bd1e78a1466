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

TEST_F(GraphicsInDrawOrderTest, CanvasesGoBySortingOrderAndKeepCreationOrderAmongEqualOnes) {
    // The fixture's canvas is order 0 and first; nested and disabled canvases are left out.
    const int orders[] = {3, 0, -2, 3, 0, 1};
    std::vector<Canvas*> made{canvas};
    for (int order : orders) {
        Canvas* c = GameObject::Create("c")->AddComponent<Canvas>();
        c->sortingOrder = order;
        made.push_back(c);
    }
    GameObject::Create("nested", &made[1]->transform())->AddComponent<Canvas>();
    Canvas* off = GameObject::Create("off")->AddComponent<Canvas>();
    off->SetEnabled(false);
    const std::vector<Canvas*> expected{made[3], canvas, made[2], made[5], made[6], made[1], made[4]};
    EXPECT_EQ(Canvas::AllInDrawOrder(), expected);
    std::vector<Canvas*> kept{off, off};  // whatever it held before is replaced
    Canvas::AllInDrawOrder(kept);
    EXPECT_EQ(kept, expected);
}

}  // namespace
