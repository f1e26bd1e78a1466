#include "screens/UIJoining.h"

#include <string>

#include "KestoLocalization/KestoLocalization.h"
#include "KestoLocalization/LocalizedJson.h"
#include "combat/Gyro.h"
#include "match/GameManager.h"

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
    if (_totalJoined >= _totalPlayers) {
        _started = false;
        if (GameManager::instance) GameManager::instance->StartGame();
        gameObject().SetActive(false);
        return;
    }
    ShowJoinedLine(_gyros[static_cast<size_t>(_totalJoined)]);
    _nextJoinTimer = Time::time() + joinDuration;
}

void UIJoining::ShowJoinedLine(Gyro* gyro) {
    _lastLine = "<color=#FEDD54>" + gyro->GetBriefPlayerName(MAX_NAME_LENGTH) + "</color> " +
                Kesto::Localization::KestoLocalization::GetText(
                    Kesto::Localization::LocalizedJson::Keys::JOINED_BATTLE);
    _totalJoined += 1;
    _progressText = std::to_string(_totalJoined) + "/" + std::to_string(_totalPlayers);
    _sliderValue = static_cast<float>(_totalJoined) / static_cast<float>(_totalPlayers);
}
