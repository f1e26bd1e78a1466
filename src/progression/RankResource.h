#pragma once
#include <string>

// The badge shown for a player rank.
class RankResource {
  public:
    int rank = 0;
    std::string icon;  // sprite name under assets/
};
