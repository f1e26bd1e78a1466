/*
 * Turns the settings JSON into a KestoSettings, all or nothing. Load fetches the text and Parse
 * checks the outer object, then the Read helpers copy fields by key into structs whose defaults
 * stand in for absent keys. A bad field at any depth throws BadField with its path in the message;
 * Parse catches it, logs it and returns none. Keys that no Read asks for are ignored.
 */
#include "mob/KestoMobLoader.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace Kesto::Mob {

namespace {

using Json = nlohmann::json;
using Internal::Ads::AdSlots;
using Internal::Analytics::AnalyticsConfig;

// A field of the wrong kind is a damaged asset, not a default.
struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An absent key leaves `out` as it was, so the default set by the caller survives. A null under
// the key is not absent: it goes through the conversion, which fails for a bool or a string.
template <class T>
void Read(const Json& object, const char* key, T& out, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return;
    // The JSON library's exception becomes a BadField because that is the type Parse catches. With
    // "allowNoInternet": "yes" the message is "settings.allowNoInternet has the wrong type".
    try {
        out = it->get<T>();
    } catch (const Json::exception&) {
        throw BadField(where + "." + key + " has the wrong type");
    }
}

AdSlots ReadAdSlots(const Json& j, const std::string& where) {
    if (!j.is_object()) throw BadField(where + " is not an object");
    AdSlots slots;
    // A missing Provider takes the same path as a written "None".
    std::string provider = "None";
    Read(j, "Provider", provider, where);
    if (!Internal::Ads::ParseProviderType(provider, slots.Provider))
        throw BadField(where + ".Provider names no ad network: \"" + provider + "\"");
    Read(j, "AdsAppId", slots.AdsAppId, where);
    Read(j, "UseConfigOnServer", slots.UseConfigOnServer, where);
    Read(j, "RewardVideoAdIds", slots.RewardVideoAdIds, where);
    Read(j, "InterstitialAdId", slots.InterstitialAdId, where);
    Read(j, "FullscreenVideoAdId", slots.FullscreenVideoAdId, where);
    Read(j, "BannerAdId", slots.BannerAdId, where);
    Read(j, "SplashAdId", slots.SplashAdId, where);
    Read(j, "DontDisplaySplashOnFirstLaunch", slots.DontDisplaySplashOnFirstLaunch, where);
    return slots;
}

AnalyticsConfig ReadAnalytics(const Json& j, const std::string& where) {
    if (!j.is_object()) throw BadField(where + " is not an object");
    AnalyticsConfig config;
    std::string vendor = "None";
    Read(j, "vender", vendor, where);
    if (!Internal::Analytics::ParseAnalyticsVendor(vendor, config.vender))
        throw BadField(where + ".vender names no analytics service: \"" + vendor + "\"");
    Read(j, "appId", config.appId, where);
    Read(j, "channel", config.channel, where);
    Read(j, "appName", config.appName, where);
    return config;
}

// Absent and null both leave `out` empty, unlike in Read. The key also serves as the path prefix,
// so a bad field inside is reported as "AndroidAdSlots.AdsAppId", without "settings." in front.
template <class T, class F>
void ReadRecord(const Json& object, const char* key, std::optional<T>& out, F read) {
    auto it = object.find(key);
    if (it != object.end() && !it->is_null()) out = read(*it, key);
}

}  // namespace

std::optional<KestoMobLoader> KestoMobLoader::Load() {
    // Gives "KestoMobLoader.json", which is also the name Parse puts in its messages.
    const std::string file = std::string(DEFAULT_ASSET_NAME) + ".json";
    std::optional<std::string> text = platform::Resources::LoadText(file);
    if (!text) {
        platform::Log::Error("Resources 加载 KestoSettingsLoader 失败！");
        return std::nullopt;
    }
    return Parse(*text, file);
}

std::optional<KestoMobLoader> KestoMobLoader::Parse(const std::string& text, const std::string& source) {
    // The last argument turns exceptions off: broken text yields a discarded value, which the next
    // test catches. Otherwise the library's exception would leave Parse, as this call stands
    // outside the try.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        platform::Log::Error("Resources 加载 KestoSettingsLoader 失败！");
        platform::Log::Error(source + " is not a JSON object");
        return std::nullopt;
    }
    KestoMobLoader loader;
    auto settings = j.find("settings");
    // An asset without settings is valid: the loader comes back with GetSettings() empty, whereas
    // a damaged asset gives no loader at all.
    if (settings == j.end() || settings->is_null()) return loader;
    try {
        if (!settings->is_object()) throw BadField("settings is not an object");
        KestoSettings s;
        Read(*settings, "allowNoInternet", s.allowNoInternet, "settings");
        Read(*settings, "noInternetUIPrefab", s.noInternetUIPrefab, "settings");
        Read(*settings, "serverConfigUrl", s.serverConfigUrl, "settings");
        // The records of both platforms are read wherever the game runs, so a damaged iOS record
        // also fails the load on Android.
        ReadRecord(*settings, "AndroidAdSlots", s.AndroidAdSlots, ReadAdSlots);
        ReadRecord(*settings, "iOSAdSlots", s.iOSAdSlots, ReadAdSlots);
        ReadRecord(*settings, "AndroidAnalytics", s.AndroidAnalytics, ReadAnalytics);
        ReadRecord(*settings, "iOSAnalytics", s.iOSAnalytics, ReadAnalytics);
        loader._settings = std::move(s);
    } catch (const BadField& e) {
        platform::Log::Error("Resources 加载 KestoSettingsLoader 失败！");
        platform::Log::Error(source + ": " + e.what());
        return std::nullopt;
    }
    return loader;
}

}  // namespace Kesto::Mob
