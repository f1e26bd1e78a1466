#pragma once
// Watches network reachability on the SDK host: a sample every 2 seconds of real time shows the
// no-network notice while there is none and removes it when the network is back. It goes quiet after five
// reachable samples and starts over whenever the application regains focus.
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/device/DeviceInfo.h"

namespace Kesto::Mob::Internal {

class KestoInternetCheck : public Component {
  public:
    static constexpr int MAX_CHECK_TIMES = 5;
    static constexpr float CHECK_WAIT_INTEVAL = 2.0f;

    // Where reachability comes from: the device, unless a test puts its own source here.
    std::function<platform::NetworkReachability()> reachability = &platform::DeviceInfo::InternetReachability;

    void SetUIPrefab(const std::string& templateName);
    void StartCheckingInternet();
    void StopCheckingInternet();

    bool checkingInternet() const { return _checkingInternet; }
    int networkReachableCount() const { return _networkReachableCount; }

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

  private:
    std::string _uiPrefab;  // kept for the record; the template goes straight to the notice
    bool _checkingInternet = false;
    int _networkReachableCount = 0;
    float _waitTimer = 0;
};

}  // namespace Kesto::Mob::Internal
