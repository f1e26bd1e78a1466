#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"

class Gyro;
class StatusEffect;
class UIBuffElement;

// The player's running effects above the player's marker, in rows of `maxCountInLine`, each with
// its remaining time. Elements are made once and reused.
class UIBuffHud : public Component {
  public:
    // Template name of a `UIBuffElement`.
    std::string elementPrefab;
    int maxCountInLine = 3;
    float offsetY = -90;
    float buffPadding = 6;
    // How an effect is drawn beyond its icon (the look's colour and letter); optional.
    std::function<void(UIBuffElement&, const StatusEffect&)> dress;

    void Start() override;
    void Update() override;
    void Init();

    // Where the element at `index` sits for elements of `elementSize`.
    Vector2 LayoutAt(int index, Vector2 elementSize) const;

    const std::vector<UIBuffElement*>& Elements() const { return _list; }
    int DisplayCount() const { return _displayCount; }

  private:
    UIBuffElement* CreateElement(int index);

    Vector2 _elementSize{64, 64};
    std::vector<UIBuffElement*> _list;
    Ref<Gyro> _player;
    int _displayCount = 0;
    bool _sized = false;
};
