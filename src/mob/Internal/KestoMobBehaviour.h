#pragma once
// The SDK's host object: a root object named "KestoMob" that survives scene changes, so the SDK's timed
// sequences (ad retries, the server request, delayed actions) and the components added to it outlive
// the launch scene. It also runs the SDK's start-up in its fixed order.
#include <functional>
#include <optional>

#include "mob/KestoSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Kesto::Mob::Internal {

class KestoMobBehaviour : public platform::Component {
  public:
    using Action = std::function<void()>;

    // The host, created on first use.
    static KestoMobBehaviour* Instance();
    // Runs `action` once after `wait` seconds of game time (which stands still while the time scale
    // is 0) on the existing host; without a host nothing is scheduled (false).
    static bool InvokeAfter(Action action, float wait);

    // None, with the reason logged, when the settings asset is missing or damaged.
    static std::optional<KestoSettings> LoadSettings();

    // False when a step failed (logged); the callback then never runs.
    static bool InitAll(Action onInitComplete);
    static bool InitAdsOnly(Action onInitComplete);
    static bool InitAnalyticsOnly(Action onInitComplete);
    static bool InitKestoAds(const KestoSettings& settings, Action onComplete);
    static bool InitKestoAnalytics(const KestoSettings& settings);

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline platform::Ref<KestoMobBehaviour> s_instance;
    bool _valid = false;
};

}  // namespace Kesto::Mob::Internal
