#pragma once
#include <deque>
#include <string>

#include "platform/Engine.h"

namespace platform {
class Image;
class RectTransform;
class Text;
}  // namespace platform

class Gyro;

// The kill feed: one strip at a time slides in with the killer's and the victim's names, stays,
// and slides out; kills that come while a strip shows wait in a queue and are never dropped.
class UIKillInfo : public Component {
  public:
    static constexpr int NAME_LENGTH = 14;

    struct KillInfo {
        KillInfo(std::string killer, std::string dead, Color killerColor)
            : killer(std::move(killer)), dead(std::move(dead)), killerColor(killerColor) {}
        std::string killer;
        std::string dead;
        Color killerColor;
    };

    // Scene settings.
    GameObject* infoObject = nullptr;
    platform::Image* band = nullptr;
    platform::Text* killerText = nullptr;
    platform::Text* deadText = nullptr;
    float showTime = 2.0f;

    void Start() override;
    void Update() override;

    void ShowInfoInQueue(Gyro* killer, Gyro* dead);

    bool Showing() const { return _showingContent; }
    size_t Queued() const { return _infoQueue.size(); }
    const std::string& KillerLine() const { return _killerLine; }
    const std::string& DeadLine() const { return _deadLine; }

  private:
    void SlideIn();
    void SlideOut();
    void SetX(float x);

    std::deque<KillInfo> _infoQueue;
    bool _showingContent = false;
    bool _slidingOut = false;
    float _remainTime = 0;
    platform::RectTransform* _infoRect = nullptr;
    float _canvasWidth = 0;
    std::string _killerLine;
    std::string _deadLine;
};
