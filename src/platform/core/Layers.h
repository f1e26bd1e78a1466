#pragma once
// Named layers (32 of them), as set up once by the game.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class LayerMask {
  public:
    static constexpr int kCount = 32;
    static void Define(int layer, std::string name);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static unsigned GetMask(std::initializer_list<std::string_view> names);
    static constexpr unsigned kEverything = 0xFFFFFFFFu;
};

}  // namespace platform
