#pragma once
#include <memory>

#include "platform/Engine.h"

namespace platform {
class Image;
class Sprite;
class Text;
}  // namespace platform

// One effect icon with a bar of the effect's remaining time.
class UIBuffElement : public Component {
  public:
    platform::Image* icon = nullptr;
    platform::Image* progressBar = nullptr;

    void SetProgress(float p);
    void SetIcon(const std::shared_ptr<platform::Sprite>& sprite);
};
