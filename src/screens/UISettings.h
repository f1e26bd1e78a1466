#pragma once
// Music, sound and vibration switches, applied the moment they are flipped, and the version line. A
// page over the title, so Escape leaves it like its close button.
#include "platform/Engine.h"
#include "ui/UIPageBehaviour.h"

namespace platform {
class Text;
}  // namespace platform
namespace Kesto::UI {
class UIToggleButton;
}

class UISettings : public Kesto::UINavigation::UIPageBehaviour {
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
    // Onto the page history above the title, and off it again when on top.
    void Open();
    void Close();
};
