#include "mob/Internal/KestoInternetCheck.h"

#include "mob/Internal/UI/UINoInternet.h"

namespace Kesto::Mob::Internal {

void KestoInternetCheck::SetUIPrefab(const std::string& templateName) {
    UI::UINoInternet::SetPrefab(templateName);
}

void KestoInternetCheck::StartCheckingInternet() {
    _checkingInternet = true;
    _networkReachableCount = 0;
    _waitTimer = 0;
    SetEnabled(true);
}

void KestoInternetCheck::StopCheckingInternet() {
    _checkingInternet = false;
    SetEnabled(false);
}

void KestoInternetCheck::Start() {
    StartCheckingInternet();
}

void KestoInternetCheck::OnApplicationFocus(bool focused) {
    if (focused) {
        StartCheckingInternet();
    } else {
        _checkingInternet = false;
    }
}

void KestoInternetCheck::Update() {
    if (!_checkingInternet) return;
    // Real time: the notice stops game time, and the watch must still see the network come back.
    _waitTimer += Time::unscaledDeltaTime();
    if (_waitTimer < CHECK_WAIT_INTEVAL) return;
    const platform::NetworkReachability now =
        reachability ? reachability() : platform::DeviceInfo::InternetReachability();
    if (now != platform::NetworkReachability::NotReachable) {
        UI::UINoInternet::HideUIIfNeeds();
        // Quiet from now on, but still enabled: the engine tells only enabled components about focus,
        // and regaining focus has to start the watch again.
        if (++_networkReachableCount >= MAX_CHECK_TIMES) _checkingInternet = false;
    } else {
        UI::UINoInternet::ShowUI();
    }
    _waitTimer = 0;
}

}  // namespace Kesto::Mob::Internal
