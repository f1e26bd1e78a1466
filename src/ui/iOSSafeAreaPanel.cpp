/*
 * Stretches an element and pulls its edges in by the safe area insets, which it reads from
 * iOSSafeAreaUtils in points.
 */
#include "ui/iOSSafeAreaPanel.h"

#include <algorithm>

#include "platform/device/DeviceInfo.h"
#include "platform/ui/RectTransform.h"
#include "ui/iOSSafeAreaUtils.h"

namespace Kesto {

void iOSSafeAreaPanel::Awake() {
    if (iOSSafeAreaUtils::GetSafeAreaInsets().IsZero()) {
        Destroy(this);
        return;
    }
    ApplySafeArea();
}

void iOSSafeAreaPanel::ApplySafeArea() {
    platform::RectTransform* rect = GetComponent<platform::RectTransform>();
    const int screenHeight = platform::DeviceInfo::ScreenHeight();
    // Also guards the division by the screen height below.
    if (!rect || screenHeight <= 0 || canvasSize.y <= 0) return;
    const EdgeInsets insets = iOSSafeAreaUtils::GetSafeAreaInsets();
    // points -> screen pixels -> canvas units
    const float unitsPerPoint =
        iOSSafeAreaUtils::GetScreenScale() * canvasSize.y / static_cast<float>(screenHeight);
    // At scale 2, with a canvas height of 1280 on 2560 screen pixels, a point is 1 unit, so a top
    // inset of 44 with the default margin of -8 gives 36. The clamp keeps a negative margin from
    // pushing the edge outwards.
    const float top = std::max(0.0f, insets.top + topMarginPoints) * unitsPerPoint;
    const float bottom = std::max(0.0f, insets.bottom + bottomMarginPoints) * unitsPerPoint;
    rect->Stretch();
    rect->SetOffsetMin({insets.left * unitsPerPoint, bottom});
    rect->SetOffsetMax({-insets.right * unitsPerPoint, -top});
}

}  // namespace Kesto
