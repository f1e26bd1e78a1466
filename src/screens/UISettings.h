#pragma once
// Music, sound and vibration switches, applied the moment they are flipped, and the version line.
#include "platform/Engine.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform
namespace Kesto::UI {
class UIToggleButton;
}

class UISettings : public Component {
  public:
    Kesto::UI::UIToggleButton* audioToggle = nullptr;
    Kesto::UI::UIToggleButton* musicToggle = nullptr;
    Kesto::UI::UIToggleButton* vibrationToggle = nullptr;
    platform::Text* version = nullptr;

    // The music switch is kept beside the profile, whose stored form has no place for it.
    static constexpr const char* MUSIC_KEY = "MusicEnabled";
    static bool MusicEnabled();
    static void SetMusicEnabled(bool on);

    void Start() override;

    void Button_ToggleAudio();
    void Button_ToggleMusic();
    void Button_ToggleVibration();
    void Show();
    void Hide();

  private:
    platform::RectTransform* _rect = nullptr;
};
