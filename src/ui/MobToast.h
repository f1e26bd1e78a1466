#pragma once
#include <string>

#include "platform/Engine.h"

namespace platform {
class Text;
}

namespace Kesto {

// Short system messages. A phone shows them through its own toast; on a desktop a label near the
// bottom of the screen, over everything, for the phone's short or long duration.
class MobToast {
  public:
    static constexpr float SHORT_SECONDS = 2.0f;
    static constexpr float LONG_SECONDS = 3.5f;

    // The message is shown as it is: markup in it is not interpreted.
    static void ShowToast(const std::string& message, bool isLong);
    static void HideToast();
};

// The desktop toast: one overlay canvas kept across scene loads, timed in real time so it also
// goes away while the game is paused.
class MobToastView : public Component {
  public:
    static MobToastView* Instance() { return s_instance; }
    static MobToastView* Ensure();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Show(const std::string& message, float seconds);
    void Hide();
    bool IsShowing() const;
    const std::string& Message() const;

  private:
    static inline MobToastView* s_instance = nullptr;
    Ref<GameObject> _panel;
    Ref<platform::Text> _label;
    float _remaining = 0;
};

}  // namespace Kesto
