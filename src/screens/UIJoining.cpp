/*
 * Plays the joining list at a fixed pace and then starts the match. OnEnable takes the list of
 * tops and shows the first at once; Update adds one line per joinDuration, and one interval after
 * the last it calls StartGame and hides the object. Each line is a separate short-lived object
 * that animates and removes itself, while the progress text and slider are updated in place.
 */
#include "screens/UIJoining.h"

#include <string>

#include "KestoLocalization/KestoLocalization.h"
#include "KestoLocalization/LocalizedJson.h"
#include "combat/Gyro.h"
#include "match/GameManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTexts.h"

void UIJoining::Awake() {
    // The template serves only as a source of style, so it is hidden itself.
    if (joinInfoTemplate) joinInfoTemplate->gameObject().SetActive(false);
}

void UIJoining::OnEnable() {
    _gyros = GameManager::instance ? GameManager::instance->Gyros() : std::vector<Gyro*>{};
    _totalJoined = 0;
    _totalPlayers = static_cast<int>(_gyros.size());
    if (!_gyros.empty()) ShowJoinedLine(_gyros.front());
    _started = true;
    _nextJoinTimer = Time::time() + joinDuration;
}

void UIJoining::Update() {
    if (!_started || Time::time() <= _nextJoinTimer) return;
    // With 8 tops and 0.5 seconds each, the last line comes at about 3.5 seconds and the match
    // starts at about 4. With no tops it starts after a single interval.
    if (_totalJoined >= _totalPlayers) {
        _started = false;
        if (GameManager::instance) GameManager::instance->StartGame();
        gameObject().SetActive(false);
        return;
    }
    // The number already listed is also the index of the next top, since ShowJoinedLine raises it
    // by one.
    ShowJoinedLine(_gyros[static_cast<size_t>(_totalJoined)]);
    _nextJoinTimer = Time::time() + joinDuration;
}

void UIJoining::ShowJoinedLine(Gyro* gyro) {
    _lastLine = "<color=#FEDD54>" + ScreenTexts::SafeName(gyro->GetBriefPlayerName(MAX_NAME_LENGTH)) +
                "</color> " +
                Kesto::Localization::KestoLocalization::GetText(
                    Kesto::Localization::LocalizedJson::Keys::JOINED_BATTLE);
    if (joinInfoTemplate) ShowLine();
    _totalJoined += 1;
    _progressText = std::to_string(_totalJoined) + "/" + std::to_string(_totalPlayers);
    // No division by zero here: a line is shown only when there is at least one top. The second of
    // 8 gives 0.25.
    _sliderValue = static_cast<float>(_totalJoined) / static_cast<float>(_totalPlayers);
    if (progress) progress->text = _progressText;
    if (slider) slider->fillAmount = _sliderValue;
}

void UIJoining::ShowLine() {
    GameObject* line = GameObject::Create("JoinedLine", &transform());
    const auto* from = joinInfoTemplate->rectTransform();
    auto* rt = line->AddComponent<platform::RectTransform>();
    // Anchors and size are copied so that the line sits where the template would; only the height
    // is set separately.
    if (from) {
        rt->anchorMin = from->anchorMin;
        rt->anchorMax = from->anchorMax;
        rt->sizeDelta = from->sizeDelta;
    }
    rt->anchoredPosition = Vector2(0, joinStartY);
    auto* text = line->AddComponent<platform::Text>();
    text->font = joinInfoTemplate->font;
    text->fontSize = joinInfoTemplate->fontSize;
    text->alignment = joinInfoTemplate->alignment;
    text->horizontalOverflow = joinInfoTemplate->horizontalOverflow;
    text->color = joinInfoTemplate->color;
    text->outlineColor = joinInfoTemplate->outlineColor;
    text->outlineWidth = joinInfoTemplate->outlineWidth;
    text->raycastTarget = false;
    text->text = _lastLine;
    // The fade checks this Ref on every step, as the text may be destroyed before the tween ends.
    Ref<platform::Text> fading(text);
    DOTween::ToAlpha([fading] { return fading ? fading->color : Color(); },
                     [fading](Color c) {
                         if (platform::Text* t = fading.Get()) {
                             t->color = c;
                             // The outline has its own alpha and must fade along, or it would
                             // remain after the letters are gone.
                             t->outlineColor.a = c.a * 0.9f;
                         }
                     },
                     0.0f, 0.6f)
        .SetEase(Ease::InCubic)
        .SetTarget(line);
    // The rise lasts 0.7 seconds and the fade 0.6, so the line is destroyed by the longer one,
    // when it is already invisible.
    Ref<GameObject> self(line);
    DOTween::To([rt] { return rt->anchoredPosition.y; }, [rt](float y) { rt->anchoredPosition.y = y; },
                joinEndY, 0.7f)
        .SetEase(Ease::OutQuad)
        .SetTarget(line)
        .OnComplete([self] {
            if (GameObject* o = self.Get()) Destroy(o);
        });
}
