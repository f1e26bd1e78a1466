#pragma once
// Pictures the screens show by asset name (rank badges, effect icons), loaded once per run and
// shared; a missing picture is remembered as missing, so a frame never retries the file.
#include <memory>
#include <string_view>

#include "platform/render/Sprite.h"

namespace ScreenSprites {
std::shared_ptr<platform::Sprite> Get(std::string_view assetName);
}
