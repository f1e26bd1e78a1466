#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/KeptMemory.h"

namespace {

// Freed through a pointer to its base, as the world frees components.
class Rules : public platform::KeptMemory {
  public:
    virtual ~Rules() = default;
    int state = 7;
};

class BigRules : public Rules {
  public:
    char more[200] = {};
};

// A freed object's block goes to the next object of its size, which is built
// afresh; a bigger class freed through its base goes back to its own size, so
// it is never handed to a smaller one or the other way round.
TEST(KeptMemoryTest, FreedBlocksGoToTheNextObjectOfTheSameSize) {
    auto first = std::make_unique<BigRules>();
    void* bigBlock = first.get();
    std::unique_ptr<Rules> asBase = std::move(first);
    asBase->state = 99;
    const size_t spareBig = platform::kept_memory::Spare(sizeof(BigRules));
    asBase.reset();
    EXPECT_EQ(platform::kept_memory::Spare(sizeof(BigRules)), spareBig + 1);

    const size_t spareSmall = platform::kept_memory::Spare(sizeof(Rules));
    auto small = std::make_unique<Rules>();
    EXPECT_NE(static_cast<void*>(small.get()), bigBlock);
    auto again = std::make_unique<BigRules>();
    EXPECT_EQ(static_cast<void*>(again.get()), bigBlock);
    EXPECT_EQ(again->state, 7);  // constructed, not what the last one left
    EXPECT_EQ(platform::kept_memory::Spare(sizeof(BigRules)), spareBig);
    small.reset();
    EXPECT_EQ(platform::kept_memory::Spare(sizeof(Rules)), std::max<size_t>(spareSmall, 1));
}

}  // namespace
