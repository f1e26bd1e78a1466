/*
 * Sets or clears a layer pair in both rows, which keeps the matrix symmetric.
 */
#include "platform/physics/LayerMatrix.h"

namespace platform {

void LayerMatrix::Ignore(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    auto set = [&](int row, int col) {
        uint32_t bit = 1u << static_cast<unsigned>(col);
        uint32_t& r = _rows[static_cast<unsigned>(row)];
        r = ignore ? (r & ~bit) : (r | bit);
    };
    set(a, b);
    set(b, a);
    // Bumped even if the bits already had that value; invalid layers return before this.
    ++_version;
}

}  // namespace platform
