#pragma once
// The full-screen "no network" notice: while one is alive the game's time stands still.
#include <string>

#include "platform/Engine.h"

namespace platform {
class Text;
}

namespace Kesto::Mob::Internal::UI {

class UINoInternet : public Component {
  public:
    // The notice built with our UI toolkit, registered by RegisterTemplate.
    static constexpr const char* TEMPLATE = "KestoMob.UINoInternet";

    platform::Text* tips1 = nullptr;
    platform::Text* tips2 = nullptr;
    platform::Text* iosTips = nullptr;  // shows what the template holds

    static void RegisterTemplate();
    // The template cloned by ShowUI; empty for none.
    static void SetPrefab(const std::string& templateName);
    static const std::string& Prefab() { return s_prefab; }
    static void ShowUI();
    static bool IsShowingUI();
    static void HideUIIfNeeds();

    // The two lines in the device's language.
    struct Tips {
        const char* tips1;
        const char* tips2;
    };
    static Tips TipsFor(const std::string& systemLanguage);

    void Start() override;
    void OnDestroy() override;

  private:
    static inline Ref<GameObject> s_instance;
    static inline std::string s_prefab;
    static inline bool s_warnedNoPrefab = false;
};

}  // namespace Kesto::Mob::Internal::UI
