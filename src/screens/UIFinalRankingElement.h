#pragma once
#include "platform/Engine.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class RankingEntry;

// One row of the final ranking: the place, and once it is decided the name and the stars won.
class UIFinalRankingElement : public Component {
  public:
    platform::Text* rank = nullptr;
    platform::Text* displayName = nullptr;
    platform::Text* starNumber = nullptr;
    platform::Image* star = nullptr;
    platform::Image* background = nullptr;
    // The player's own row is drawn in these colours.
    Color playerStar{1, 0.85f, 0.3f, 1};
    Color playerBackground{1, 0.85f, 0.3f, 0.3f};

    void SetContent(const RankingEntry& record);
    void SetColor(Color color);
};
