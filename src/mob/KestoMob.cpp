#include "mob/KestoMob.h"

namespace Kesto::Mob {

void KestoMob::Init(Action onInitComplete) {
    if (onInitComplete) onInitComplete();
}

bool KestoMob::IsAdsServiceEnabled() {
    return false;
}

bool KestoMob::IsRewardedVdieoAdAvailable(int /*index*/) {
    return false;
}

// Without a loaded placement a show answers at once, so callers never wait for a video that cannot come.
void KestoMob::ShowRewardedVideoAd(int /*index*/, BoolAction onComplete) {
    if (onComplete) onComplete(false);
}

bool KestoMob::IsInterstitialAdAvailable() {
    return false;
}

void KestoMob::ShowInterstitialAd(Action onComplete) {
    if (onComplete) onComplete();
}

bool KestoMob::IsFullscreenVideoAdAvailable() {
    return false;
}

void KestoMob::ShowFullscreenVideoAd(Action onComplete) {
    if (onComplete) onComplete();
}

bool KestoMob::IsAnalyticsEnabled() {
    return false;
}

void KestoMob::OnGameStarted(const std::string& /*level*/) {}

void KestoMob::OnGameFinished(const std::string& /*level*/) {}

void KestoMob::OnGameFailed(const std::string& /*level*/, const std::string& /*failCause*/) {}

void KestoMob::TrackCustomEvent(const std::string& /*eventId*/, const std::string& /*info*/) {}

}  // namespace Kesto::Mob
