#pragma once
// Plays whole matches without a person: waits on the menu a second of game
// time, closes a new-skin popup, taps start through the event system, lets a
// pilot steer the player's top through its own controls, answers the revive
// offer with a seeded draw, and takes the replay button on the result screen.
// Lives across scene loads.
#include <functional>
#include <string>
#include <vector>

#include "dev/MatchRecord.h"
#include "platform/Engine.h"

class GameManager;
class MenuUIManager;
namespace platform {
class Button;
}

class AutoplayDirector : public Component {
  public:
    int matchesToPlay = 1;
    float reviveChance = 0.5f;
    // Frames the revive offer stays up before autoplay answers it.
    int reviveThinkFrames = 40;
    // A match that has not ended after this much game time is reported as stuck.
    float stuckAfterSeconds = 600.0f;
    // How long the menu stays up before start is pressed, in game time.
    float menuSeconds = 1.0f;
    // For pictures of the menu's screens: instead of starting, open one ("skins", "skins:N" for the
    // N-th card, "settings" or "newskin") after the menu's second and stay there. Empty: play.
    std::string showScreen;
    std::function<void(const MatchRecord&)> onMatchFinished;

    void Update() override;

    const std::vector<MatchRecord>& Records() const { return _records; }
    bool Done() const { return static_cast<int>(_records.size()) >= matchesToPlay || _stuck; }
    bool Stuck() const { return _stuck; }

    // A tap (press and release) at a screen point, delivered by the event system to whatever UI lies
    // topmost there, as a finger would. False without an event system.
    static bool Tap(Vector2 screenPoint);
    // Taps the button's centre; without an event system the button is pressed directly.
    static bool TapButton(platform::Button& button);

  private:
    void OnNewMatch(GameManager& gm);
    void DriveLoaded(GameManager& gm);
    void DriveRevive();
    void DriveResult(GameManager& gm);
    MatchRecord Collect(GameManager& gm) const;
    void ShowScreen(MenuUIManager& menu);

    Ref<GameManager> _match;
    bool _started = false;
    bool _reviveAnswered = false;
    bool _revived = false;
    bool _recorded = false;
    bool _replayPressed = false;
    bool _stuck = false;
    float _matchStartTime = 0;
    float _menuSince = -1;
    int _offerFrames = 0;
    bool _screenShown = false;
    std::vector<MatchRecord> _records;
};
