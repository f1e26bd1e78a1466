/*
 * Steps a number down once a second: 3 on enabling, then 2 and 1 with a tick each, the go text at
 * 0, and at -1 the object switches itself off.
 */
#include "screens/UICountDown.h"

#include <string>

#include "KestoLocalization/KestoLocalization.h"
#include "KestoLocalization/LocalizedJson.h"
#include "audio/GameSounds.h"

void UICountDown::OnEnable() {
    _timer = 3;
    Show(std::to_string(_timer));
    GameSounds::Play(SoundEvent::CountdownTick);
}

void UICountDown::Show(const std::string& text) {
    _content = text;
}

void UICountDown::Update() {
    _elapsedSecond += Time::deltaTime();
    if (_elapsedSecond < 1.0f) return;
    // Subtracting rather than zeroing keeps the surplus: a step taken at 1.02 seconds leaves 0.02
    // for the next.
    _elapsedSecond -= 1.0f;
    _timer -= 1;
    if (_timer > 0) {
        Show(std::to_string(_timer));
        GameSounds::Play(SoundEvent::CountdownTick);
    } else if (!_finished) {
        _finished = true;
        onFinished.Invoke();
        GameSounds::Play(SoundEvent::CountdownGo);
        Show(Kesto::Localization::KestoLocalization::GetText(
            Kesto::Localization::LocalizedJson::Keys::START_GO));
    } else if (_timer < 0) {
        gameObject().SetActive(false);
    }
}
