#include "mob/Internal/KestoMobBehaviour.h"

#include "mob/Internal/Ads/AdsServerConfig.h"
#include "mob/Internal/KestoInternetCheck.h"
#include "mob/Internal/UI/UINoInternet.h"
#include "mob/KestoAds.h"
#include "mob/KestoAnalytics.h"
#include "mob/KestoMob.h"
#include "mob/KestoMobLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Kesto::Mob::Internal {

namespace {

platform::Coroutine RunAfter(KestoMobBehaviour::Action action, float wait) {
    co_await platform::WaitForSeconds{wait};
    if (action) action();
}

// The part of the start-up that runs before either half: the host, then the settings.
std::optional<KestoSettings> HostAndSettings() {
    KestoMobBehaviour* host = KestoMobBehaviour::Instance();
    if (!host) return std::nullopt;
    return KestoMobBehaviour::LoadSettings();
}

}  // namespace

KestoMobBehaviour* KestoMobBehaviour::Instance() {
    if (KestoMobBehaviour* host = s_instance.Get()) return host;
    if (!platform::World::Current()) return nullptr;
    auto* object = platform::GameObject::Create("KestoMob");
    auto* host = object->AddComponent<KestoMobBehaviour>();
    if (!host->_valid) return nullptr;
    s_instance = host;
    platform::DontDestroyOnLoad(object);
    return host;
}

void KestoMobBehaviour::Awake() {
    // The host's sequences must survive scene changes, which only a root object does.
    if (transform().parent() != nullptr) {
        platform::Log::Error("KestoMob 的预设体必须在根节点层。");
        return;
    }
    _valid = true;
    platform::Log::Info(std::string("[KestoMob] Initializing KestoMob v") + KestoMob::VERSION + " on " +
                        gameObject().name());
}

void KestoMobBehaviour::OnDestroy() {
    // Compared by handle: while this world tears down, the handle already reads empty, and left set it
    // would name some other object of the next world.
    if (s_instance == platform::Ref<KestoMobBehaviour>(this)) s_instance = nullptr;
}

bool KestoMobBehaviour::InvokeAfter(Action action, float wait) {
    KestoMobBehaviour* host = s_instance.Get();
    if (!host) return false;
    host->StartCoroutine(RunAfter(std::move(action), wait));
    return true;
}

std::optional<KestoSettings> KestoMobBehaviour::LoadSettings() {
    std::optional<KestoMobLoader> loader = KestoMobLoader::Load();
    if (!loader) return std::nullopt;
    if (!loader->GetSettings()) {
        platform::Log::Error("KestoSettings is null!");
        return std::nullopt;
    }
    return loader->GetSettings();
}

bool KestoMobBehaviour::InitAll(Action onInitComplete) {
    std::optional<KestoSettings> settings = HostAndSettings();
    if (!settings || !InitKestoAnalytics(*settings)) return false;
    return InitKestoAds(*settings, std::move(onInitComplete));
}

bool KestoMobBehaviour::InitAdsOnly(Action onInitComplete) {
    std::optional<KestoSettings> settings = HostAndSettings();
    return settings && InitKestoAds(*settings, std::move(onInitComplete));
}

bool KestoMobBehaviour::InitAnalyticsOnly(Action onInitComplete) {
    std::optional<KestoSettings> settings = HostAndSettings();
    if (!settings || !InitKestoAnalytics(*settings)) return false;
    if (onInitComplete) onInitComplete();
    return true;
}

bool KestoMobBehaviour::InitKestoAnalytics(const KestoSettings& settings) {
    if (KestoAnalytics::IsInited()) return true;
    // The desktop build stands in for the phone, so it reads the Android records.
    if (!KestoAnalytics::Init(settings.AndroidAnalytics)) return false;
    // Counted before the ads start, so the splash's first-launch test sees 1 on the very first launch.
    KestoAnalytics::OnAppStarted();
    return true;
}

bool KestoMobBehaviour::InitKestoAds(const KestoSettings& settings, Action onComplete) {
    if (KestoAds::IsInited()) {
        if (onComplete) onComplete();
        return true;
    }
    Ads::AdsServerConfig::settings().endpoint = settings.serverConfigUrl;
    if (!KestoAds::Init(settings.AndroidAdSlots, std::move(onComplete))) return false;
    if (settings.allowNoInternet) return true;
    KestoMobBehaviour* host = s_instance.Get();
    if (host && !host->GetComponent<KestoInternetCheck>())
        host->gameObject().AddComponent<KestoInternetCheck>();
    if (settings.noInternetUIPrefab.empty()) {
        platform::Log::Error("无网络连接的 UI 预设体为 null!");
        return true;
    }
    UI::UINoInternet::RegisterTemplate();
    UI::UINoInternet::SetPrefab(settings.noInternetUIPrefab);
    return true;
}

}  // namespace Kesto::Mob::Internal
