/*
 * Makes a row for each top of the match and keeps the rows ordered by weapon count. A row that
 * reports a new count only marks the order as stale; Update then sorts, at most once per
 * cool-down, and lets the moved rows glide. FinalizeRankings ignores the cool-down and sorts on
 * fresh values before it finishes the survivors.
 */
#include "screens/UIRealtimeRankingBoard.h"

#include <algorithm>

#include "combat/Gyro.h"
#include "match/GameManager.h"
#include "screens/UIRealtimeRankingElement.h"

float UIRealtimeRankingBoard::CalPositionYAtOrder(int order) const {
    // Places run downwards: with a start of 80 and a step of 32, order 2 sits at y = 16.
    return startPositionY - stepPositionY * static_cast<float>(order);
}

void UIRealtimeRankingBoard::OnElementWeaponCountChanged() {
    _needsUpdateOrder = true;
}

void UIRealtimeRankingBoard::LoadPlayers() {
    if (!GameManager::instance) return;
    Transform* parent = viewport ? viewport : &transform();
    const auto& gyros = GameManager::instance->Gyros();
    for (int k = 0; k < static_cast<int>(gyros.size()); ++k) {
        GameObject* row = nullptr;
        if (!elementPrefab.empty() && World::HasTemplate(elementPrefab))
            row = Instantiate(elementPrefab, parent);
        if (!row) row = GameObject::Create("RankingRow", parent);
        auto* element = row->GetComponent<UIRealtimeRankingElement>();
        if (!element) element = row->AddComponent<UIRealtimeRankingElement>();
        element->Init(gyros[static_cast<size_t>(k)]);
        element->SetOrder(k, CalPositionYAtOrder(k), false);
        element->onCountChanged().Add(this, &UIRealtimeRankingBoard::OnElementWeaponCountChanged);
        _elements.push_back(element);
    }
}

void UIRealtimeRankingBoard::Sort() {
    // std::sort needs a strict order, so a tie must give false; rows that tie may come out in
    // either order.
    std::sort(_elements.begin(), _elements.end(), [](const auto* a, const auto* b) {
        return UIRealtimeRankingElement::SortByWeaponCount(a, b) < 0;
    });
}

void UIRealtimeRankingBoard::Update() {
    // The flag stays set during the cool-down, so a change made then is picked up by the first
    // Update after it.
    if (!_needsUpdateOrder || Time::time() < _nextSortAvailableTime) return;
    Sort();
    for (int k = 0; k < static_cast<int>(_elements.size()); ++k) {
        UIRealtimeRankingElement* e = _elements[static_cast<size_t>(k)];
        if (k != e->Order()) {
            e->GlideTo(CalPositionYAtOrder(k));
            e->SetOrderIndex(k);
        }
        e->CheckAlive();
    }
    _needsUpdateOrder = false;
    _nextSortAvailableTime = Time::time() + SORT_COOL_DOWN_TIME;
}

Gyro* UIRealtimeRankingBoard::FinalizeRankings() {
    // The rows may still show counts and deaths from before the last cool-down; a top that died in
    // the last second must not sort among the living and be crowned.
    for (UIRealtimeRankingElement* e : _elements) {
        e->RefreshCount();
        e->CheckAlive();
    }
    Sort();
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) (*it)->FinalizeRanking();
    if (_elements.empty()) return nullptr;
    Gyro* first = _elements.front()->GetGyro();
    // Living rows sort ahead of dead ones, so a dead top in front means that nobody survived.
    return first && !first->IsDead() ? first : nullptr;
}
