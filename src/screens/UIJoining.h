#pragma once
#include <string>
#include <vector>

#include "platform/Engine.h"

class Gyro;
namespace platform {
class Image;
class Text;
}  // namespace platform

// The joining list: names the tops one by one, then starts the match.
class UIJoining : public Component {
  public:
    static constexpr int MAX_NAME_LENGTH = 12;

    // Scene settings; each may be missing.
    platform::Image* slider = nullptr;  // drawn filled to the share of tops listed
    platform::Text* progress = nullptr;
    platform::Text* joinInfoTemplate = nullptr;
    float joinStartY = 0;
    float joinEndY = 60;
    float joinDuration = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    int TotalJoined() const { return _totalJoined; }
    float SliderValue() const { return _sliderValue; }
    const std::string& ProgressText() const { return _progressText; }
    const std::string& LastLine() const { return _lastLine; }

  private:
    void ShowJoinedLine(Gyro* gyro);
    // A clone of the line template that rises, fades and goes.
    void ShowLine();

    std::vector<Gyro*> _gyros;
    int _totalJoined = 0;
    int _totalPlayers = 0;
    float _nextJoinTimer = 0;
    bool _started = false;
    float _sliderValue = 0;
    std::string _progressText;
    std::string _lastLine;
};
