/*
 * Mirrors the player's active effects into a pool of elements under this transform. Init picks the
 * player and empties the pool, and until it has found one Update does nothing. Start measures the
 * template, and Update then grows the pool when the effect count changes and refreshes every shown
 * element on each frame. Element i shows effect i, so both lists share one index.
 */
#include "screens/UIBuffHud.h"

#include <algorithm>

#include "combat/Gyro.h"
#include "effects/StatusEffect.h"
#include "effects/StatusEffectResource.h"
#include "match/GameManager.h"
#include "platform/ui/RectTransform.h"
#include "screens/ScreenSprites.h"
#include "screens/UIBuffElement.h"

using platform::RectTransform;

void UIBuffHud::Start() {
    if (_sized || elementPrefab.empty() || !World::HasTemplate(elementPrefab)) return;
    // The template's size, read from one clone: templates are builder functions, not objects.
    GameObject* probe = Instantiate(elementPrefab, &transform());
    if (auto* rt = probe->GetComponent<RectTransform>()) _elementSize = rt->sizeDelta;
    probe->SetActive(false);
    // The clone made for measuring is not wasted: it stays hidden as the first pool element until
    // an effect needs it.
    if (auto* element = probe->GetComponent<UIBuffElement>()) _list.push_back(element);
    _sized = true;
}

void UIBuffHud::Init() {
    _list.clear();
    _sized = false;
    _player = GameManager::instance ? GameManager::instance->PlayerGyro() : nullptr;
    _displayCount = 0;
}

// Columns are centred on x = 0. With 3 per line, width 64 and padding 6 the pitch is 70, so
// indexes 0, 1 and 2 land at -70, 0 and 70, and index 3 starts the next row at -70.
Vector2 UIBuffHud::LayoutAt(int index, Vector2 size) const {
    int m = std::max(1, maxCountInLine);
    int row = index / m;
    int column = index - row * m;
    float x = static_cast<float>(column) * (size.x + buffPadding) -
              (size.x + buffPadding) * static_cast<float>(m - 1) / 2.0f;
    float y = offsetY - static_cast<float>(row) * (size.y - buffPadding);
    return {x, y};
}

UIBuffElement* UIBuffHud::CreateElement(int index) {
    GameObject* o = !elementPrefab.empty() && World::HasTemplate(elementPrefab)
                        ? Instantiate(elementPrefab, &transform())
                        : GameObject::Create("Buff", &transform());
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = LayoutAt(index, _elementSize);
    auto* element = o->GetComponent<UIBuffElement>();
    return element ? element : o->AddComponent<UIBuffElement>();
}

void UIBuffHud::Update() {
    Gyro* player = _player.Get();
    if (!player) return;
    const std::vector<StatusEffect*>& effects = player->ActiveEffects();
    int n = static_cast<int>(effects.size());
    if (n != _displayCount) {
        // The pool only grows here; elements beyond the count are switched off below and come back
        // when more effects run.
        while (static_cast<int>(_list.size()) < n)
            _list.push_back(CreateElement(static_cast<int>(_list.size())));
        for (size_t i = 0; i < _list.size(); ++i) {
            // The probe clone made for the size was never laid out; every element is placed here.
            if (auto* rt = _list[i]->GetComponent<RectTransform>())
                rt->anchoredPosition = LayoutAt(static_cast<int>(i), _elementSize);
            _list[i]->gameObject().SetActive(static_cast<int>(i) < n);
        }
        _displayCount = n;
    }
    // Runs even when the count is unchanged, because one effect may have replaced another at the
    // same index.
    for (int i = 0; i < _displayCount; ++i) {
        const StatusEffect* effect = effects[static_cast<size_t>(i)];
        UIBuffElement* element = _list[static_cast<size_t>(i)];
        if (effect->resource) element->SetIcon(ScreenSprites::Get(effect->resource->icon));
        // With 2 of 5 seconds left the bar is 0.4 full; a lifetime of zero gives an empty bar
        // instead of a division by zero.
        element->SetProgress(effect->lifeTime > 0 ? effect->RemainTime() / effect->lifeTime : 0.0f);
        if (dress) dress(*element, *effect);
    }
}
