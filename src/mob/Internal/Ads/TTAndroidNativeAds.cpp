/*
 * Drives the Java wrapper of the TouTiao network by method name. Init creates the wrapper object
 * and hands it the callback proxy; after that each operation is one line that goes through Call,
 * which looks up the method, converts the arguments and invokes it. The wrapper reference decides
 * whether the bridge works: while it is null, Call logs a warning and returns. Init reports its
 * failures by throwing, whereas later calls do not throw for a missing wrapper or method.
 */
#include "mob/Internal/Ads/TTAndroidNativeAds.h"

#include <stdexcept>
#include <vector>

#include "mob/Internal/Ads/Jni.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"

namespace Kesto::Mob::Internal::Ads {
namespace {

using platform::Log;

// JNI signatures: the argument types stand in the brackets and V means no result. They have to
// match the Java declaration exactly, or the lookup finds nothing.
constexpr char kString[] = "(Ljava/lang/String;)V";
constexpr char kNone[] = "()V";
constexpr char kSize[] = "(FF)V";

// Java strings made for one call and released with it.
class JavaArgs {
  public:
    explicit JavaArgs(JNIEnv* env) : _env(env) {}
    ~JavaArgs() {
        // Local references otherwise last until native code returns to Java, which on a
        // long-running native thread may be never, and their table is limited.
        for (jobject made : _made) _env->DeleteLocalRef(made);
    }
    JavaArgs(const JavaArgs&) = delete;
    JavaArgs& operator=(const JavaArgs&) = delete;

    // Text must arrive here as std::string. A bare string literal would choose the bool overload,
    // because C++ prefers pointer-to-bool over a conversion to a class type.
    jstring operator()(const std::string& text) {
        jstring made = _env->NewStringUTF(text.c_str());
        _made.push_back(made);
        return made;
    }
    jboolean operator()(bool value) { return value ? JNI_TRUE : JNI_FALSE; }
    jdouble operator()(float value) { return value; }  // floats travel as doubles through "..."
    jint operator()(int value) { return value; }
    // Passed through and not recorded in _made, so the caller keeps ownership of the reference.
    jobject operator()(jobject value) { return value; }

  private:
    JNIEnv* _env;
    std::vector<jobject> _made;
};

}  // namespace

TTAndroidNativeAds::~TTAndroidNativeAds() {
    if (!_ttAds) return;
    // A global reference keeps the Java object alive until it is deleted explicitly.
    if (JNIEnv* env = Jni::Env()) env->DeleteGlobalRef(_ttAds);
}

template <class... Args>
void TTAndroidNativeAds::Call(const char* method, const char* signature, const Args&... args) {
    if (!_ttAds) {
        Log::Warning(std::string("[KestoAds] ") + method +
                     " ignored: the TouTiao bridge is not initialized.");
        return;
    }
    JNIEnv* env = Jni::Env();
    if (!env) return;
    jclass type = env->GetObjectClass(_ttAds);
    jmethodID id = env->GetMethodID(type, method, signature);
    // Released before the check so that both outcomes free it. The method id stays valid, since
    // the wrapper object keeps its class loaded.
    env->DeleteLocalRef(type);
    if (!id) {
        // A wrapper without this method is a build mismatch; the placements retry and time out as for any
        // failure, so the game goes on without that ad.
        Jni::ReportException(env, std::string(WRAPPER_CLASS) + "." + method + signature);
        return;
    }
    JavaArgs java(env);
    env->CallVoidMethod(_ttAds, id, java(args)...);
    Jni::ReportException(env, std::string(WRAPPER_CLASS) + "." + method);
}

void TTAndroidNativeAds::Init(const AdSlots& adSlots) {
    // Checked first, so a mismatch throws before any member has changed.
    if (adSlots.Provider != ProviderType::TouTiao) throw std::invalid_argument(WRONG_PROVIDER);
    _providerName = ProviderTypeName(adSlots.Provider);
    // Held in a member because the wrapper receives its proxy below and events keep arriving
    // through it after Init returns.
    _callbacks = std::make_unique<AdsAndroidCallbacks>();
    JNIEnv* env = Jni::Env();
    if (!env) throw std::runtime_error("[KestoAds] No Java VM: the TouTiao bridge cannot start.");
    if (jclass wrapper = Jni::FindClass(env, WRAPPER_CLASS)) {
        _ttAds = Jni::NewObject(env, wrapper, WRAPPER_CLASS);
        env->DeleteGlobalRef(wrapper);
    }
    if (!_ttAds)
        throw std::runtime_error(std::string("[KestoAds] The TouTiao bridge found no ") + WRAPPER_CLASS);
    // Read once: the wrapper is told the orientation at start and never again.
    const bool portrait = platform::DeviceInfo::Orientation() == platform::ScreenOrientation::Portrait;
    // Two strings, two booleans and the callback interface, in the order of the arguments below.
    // The class name sits between L and the semicolon, as JNI writes object types.
    const std::string init = std::string("(Ljava/lang/String;Ljava/lang/String;ZZL") +
                             AdsAndroidCallbacks::INTERFACE_CLASS + ";)V";
    Call("Init", init.c_str(), adSlots.AdsAppId, platform::DeviceInfo::ProductName(), false, portrait,
         _callbacks->proxy());
    // Sizes are sent only for slots that have an id, and only now, because Call needs the wrapper
    // to exist.
    if (!adSlots.InterstitialAdId.empty()) SetInterstitialSize(350, 350);
    if (!adSlots.BannerAdId.empty()) SetBannerSize(350, 80);
}

void TTAndroidNativeAds::SetUserId(const std::string& id) {
    Call("SetUserId", kString, id);
}

void TTAndroidNativeAds::SetOrientationVertical(bool isVertical) {
    Call("SetOrientationVertical", "(Z)V", isVertical);
}

void TTAndroidNativeAds::LoadRewardedVideoAd(const std::string& adId) {
    Call("LoadRewardedVideoAd", kString, adId);
}

void TTAndroidNativeAds::ShowRewardedVideoAd(const std::string& adId) {
    Call("ShowRewardedVideoAd", kString, adId);
}

void TTAndroidNativeAds::LoadInterstitialAd(const std::string& adId) {
    Call("LoadInterstitialAd", kString, adId);
}

void TTAndroidNativeAds::ShowInterstitialAd() {
    Call("ShowInterstitialAd", kNone);
}

void TTAndroidNativeAds::SetInterstitialSize(float width, float height) {
    Call("SetInterstitialSize", kSize, width, height);
}

void TTAndroidNativeAds::LoadFullscreenVideoAd(const std::string& adId) {
    Call("LoadFullscreenVideoAd", kString, adId);
}

void TTAndroidNativeAds::ShowFullscreenVideoAd() {
    Call("ShowFullscreenVideoAd", kNone);
}

void TTAndroidNativeAds::DisplayBannerAd(const std::string& adId, BannerAdPosition adPosition) {
    Call("DisplayBannerAd", "(Ljava/lang/String;I)V", adId, static_cast<int>(adPosition));
}

void TTAndroidNativeAds::RemoveBannerAd() {
    Call("RemoveBannerAd", kNone);
}

void TTAndroidNativeAds::SetBannerSize(float width, float height) {
    // The Java method's name differs from this one's; using the C++ name here would make the
    // lookup fail.
    Call("SetBannerPreferSize", kSize, width, height);
}

void TTAndroidNativeAds::ShowSplashAd(const std::string& adId) {
    Call("ShowSplashAd", kString, adId);
}

}  // namespace Kesto::Mob::Internal::Ads
