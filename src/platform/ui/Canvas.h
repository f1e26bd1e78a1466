#pragma once
// The root of a screen-space UI. Its units are those of the reference
// resolution (720x1280 portrait): the screen maps onto it by one factor that
// blends matching the width and matching the height (`matchWidthOrHeight` 0
// and 1), so layouts made for the reference keep their proportions.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Graphic;

class Canvas : public Component {
  public:
    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0.5f;
    // Higher orders draw on top and get pointer events first.
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas area in canvas units (the screen divided by the scale factor).
    Vector2 size() const;
    // Every graphic under this canvas that draws, in drawing order (parents before children,
    // siblings in order), so the last one is on top.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    // Every root canvas of the world, in drawing order.
    static std::vector<Canvas*> AllInDrawOrder();
    // The same into a list the caller keeps, so asking every frame costs no heap.
    static void AllInDrawOrder(std::vector<Canvas*>& out);
    // Canvas area used by elements that are not under any canvas.
    static Vector2 ReferenceSizeFallback() { return {720, 1280}; }

    void Awake() override;
    void OnDestroy() override;

  private:
    // Every canvas alive, in creation order: the event system and the painter
    // ask for them each frame, and a scan of the whole world would cost more
    // than the rest of a headless frame.
    static std::vector<Canvas*>& Live();
};

}  // namespace platform
