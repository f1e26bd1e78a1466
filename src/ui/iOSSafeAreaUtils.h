#pragma once
#include <optional>

#include "ui/EdgeInsets.h"

namespace Kesto {

// The screen's safe area. A desktop has no notch: zero insets at scale 2. Tests stand in for a
// phone by setting a source.
class iOSSafeAreaUtils {
  public:
    struct Source {
        EdgeInsets insets;
        float screenScale = 2.0f;  // pixels per point
    };

    static EdgeInsets GetSafeAreaInsets();
    static float GetScreenScale();
    // Nothing goes back to the desktop's values.
    static void SetSource(std::optional<Source> source) { s_source = source; }

  private:
    static inline std::optional<Source> s_source;
};

}  // namespace Kesto
