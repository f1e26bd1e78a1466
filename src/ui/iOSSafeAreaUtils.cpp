/*
 * Both getters read the shared source on each call, so a SetSource takes effect at the next query.
 */
#include "ui/iOSSafeAreaUtils.h"

namespace Kesto {

EdgeInsets iOSSafeAreaUtils::GetSafeAreaInsets() {
    return s_source ? s_source->insets : EdgeInsets(0, 0, 0, 0);
}

float iOSSafeAreaUtils::GetScreenScale() {
    return s_source ? s_source->screenScale : 2.0f;
}

}  // namespace Kesto
