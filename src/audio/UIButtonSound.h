#pragma once
#include <memory>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"

namespace platform {
class Button;
}

namespace Kesto::Audio {

// Makes the button on its object click through the sound-effect player.
class UIButtonSound : public Component {
  public:
    // Editor value; the player's default button sound when empty.
    std::shared_ptr<platform::AudioClip> _overrideSound;

    void Start() override;
    void OnDestroy() override;
    // Nothing without a sound-effect player in the scene.
    void PlaySound();

  private:
    Ref<platform::Button> _button;
};

}  // namespace Kesto::Audio
