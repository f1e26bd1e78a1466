#pragma once
// The looks of the match HUD: the clock in a pill at the top, the number of tops still spinning,
// the countdown in big letters, and the widgets the HUD's components drive (markers over the tops,
// the ranking board's rows, the kill feed, the multi-kill and winner banners, effect icons, the
// joining list). Every word has a dark outline, so it reads on the palest arena.
#include <string>

#include "platform/Engine.h"

namespace platform {
class Text;
class Image;
}  // namespace platform

class GameUIManager;

class HudLook : public Component {
  public:
    // Template names of the widgets cloned during a match.
    static constexpr const char* PLAYER_HUD = "HudPlayerMarker";
    static constexpr const char* BOT_HUD = "HudBotMarker";
    static constexpr const char* RANKING_ROW = "HudRankingRow";
    static constexpr const char* BUFF_ELEMENT = "HudBuffElement";

    static void RegisterTemplates();

    // A canvas with the labels, as its own root object; the scene's switchboard, when given, is
    // dressed too.
    static HudLook* Create(GameUIManager* ui = nullptr);
    // Makes the switchboard's objects a canvas of widgets and hands the components their parts.
    static void Dress(GameUIManager& ui);

    const platform::Text* Clock() const { return _clock; }
    const platform::Text* Alive() const { return _alive; }
    const platform::Text* Countdown() const { return _countdown; }

    void LateUpdate() override;

  private:
    platform::Text* _clock = nullptr;
    platform::Text* _alive = nullptr;
    platform::Text* _countdown = nullptr;
    platform::Image* _pill = nullptr;
    int _shownAlive = -1;
    std::string _shownCountdown;
};
