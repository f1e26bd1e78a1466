#pragma once
#include <cstdint>
#include <functional>

#include "platform/Engine.h"

namespace platform {
class Button;
class CanvasGroup;
class InputField;
class RectTransform;
}  // namespace platform

class PlayerData;
class UISkinList;
class UISettings;
class UINewSkinUnlocked;
class UIPlayerRankInfo;
class UINewPlayerRank;

// The start menu's switchboard: loading cover, title buttons, the player's name, the rank, the skin
// list and settings, and what changed since the last match.
class MenuUIManager : public Component {
  public:
    static inline MenuUIManager* instance = nullptr;
    static constexpr std::int64_t TICKS_PER_DAY = 864'000'000'000;

    GameObject* loadingObject = nullptr;
    GameObject* menuObject = nullptr;  // the menu's own element, hidden by the start control
    platform::CanvasGroup* titleButtons = nullptr;
    platform::RectTransform* menu = nullptr;
    UISkinList* skinList = nullptr;
    UISettings* settings = nullptr;
    UINewSkinUnlocked* newSkinUnlocked = nullptr;
    UIPlayerRankInfo* rankInfo = nullptr;
    UINewPlayerRank* newPlayerRank = nullptr;
    platform::InputField* nameText = nullptr;
    platform::Button* startButton = nullptr;  // the child element "StartButton"

    // Today's local calendar date as ticks; tests replace it to live through several days.
    static inline std::function<std::int64_t()> today;
    // The local calendar date of a moment as 100 ns ticks since 0001-01-01.
    static std::int64_t LocalDateTicks(std::time_t moment);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Button_StartGame();
    void Button_ShowSkinList();
    void Button_HideSkinList();
    void Button_ShowSettings();
    void Button_HideSettings();
    void Button_SelectCurrentSkin();
    void Event_OnNameTextChanged(const std::string& text);
    void HideLoading();
    void CheckPlayerDataUpdate();
    void ShowNewPlayerRank();

    // Whether the title buttons are in front, with no sub-screen or popup over them.
    bool TitleInFront() const;
    int RankUpsShown() const { return _rankUpsShown; }

  private:
    void RecordLogin(PlayerData& profile);
    void FadeTitle(bool in, float seconds);
    std::int64_t Today() const;

    bool _checked = false;
    bool _nameFocused = false;
    int _rankUpsShown = 0;
};
