/*
 * Carries the ad wrapper's Java callbacks over to AdsEvents on the main thread. BindProxyClass
 * registers a table of native methods on the Java proxy class, and the constructor then creates
 * the proxy object that the wrapper calls. A report enters through a FromJava instance, which
 * turns its Java strings into std::string and calls the matching static handler; the handler
 * queues one AdsEvents raise through the MainThreadDispatcher. The handlers touch no member of the
 * object, so the proxy reference is its only state, while the class binding is shared by the whole
 * process.
 */
#include "mob/Internal/Ads/AdsAndroidCallbacks.h"

#include <iterator>
#include <mutex>

#include "mob/Internal/Ads/AdsEvents.h"
#include "mob/Internal/Ads/Jni.h"
#include "mob/Internal/MainThreadDispatcher.h"
#include "platform/core/Log.h"

namespace Kesto::Mob::Internal::Ads {
namespace {

// One small action per report, holding copies of its strings: the wrapper's strings die with its call.
template <auto Raise, class... Args>
void Post(const Args&... args) {
    // The init-capture copies each argument into the action, although the parameters themselves
    // are references. Raise is a template argument, so it needs no capture. A false result means
    // that the action was not queued, and the report is lost rather than raised on the calling
    // thread.
    if (!MainThreadDispatcher::DispatchInMainThread([... copies = args] { Raise(copies...); }))
        platform::Log::Warning("[KestoAds] An ad report came before the SDK started; it is dropped.");
}

// The static action is built on the first report; C++ makes that initialisation thread-safe, which
// matters because reports may arrive on different threads.
void SplashCompletedAction() {
    // Nothing to capture, so one action serves every report.
    static const MainThreadDispatcher::Action completed = [] { AdsEvents::RaiseSplashCompletedEvent(); };
    if (!MainThreadDispatcher::DispatchInMainThread(completed))
        platform::Log::Warning("[KestoAds] An ad report came before the SDK started; it is dropped.");
}

// Each handler gets its own instance of this function, because JNI needs a plain function pointer
// and can carry no extra context. The jobject is ignored, since the handlers are static.
template <void (*Handle)(const std::string&)>
void JNICALL FromJava(JNIEnv* env, jobject, jstring first) {
    // The converted string is a temporary that lives until Handle returns; that is long enough
    // because Post takes its copy before returning.
    Handle(Jni::ToString(env, first));
}

// The overload for reports with an ad id and an error; the type of Handle decides which of the two
// FromJava templates is meant.
template <void (*Handle)(const std::string&, const std::string&)>
void JNICALL FromJava(JNIEnv* env, jobject, jstring first, jstring second) {
    Handle(Jni::ToString(env, first), Jni::ToString(env, second));
}

// Has the bare JNI signature because this report brings no string to convert.
void JNICALL SplashCompletedFromJava(JNIEnv*, jobject) {
    AdsAndroidCallbacks::OnPluginSplashCompleted();
}

// JNI's table wants writable strings it never writes.
JNINativeMethod Native(const char* name, const char* signature, void* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

// These descriptors must agree with both the Java declarations and the C++ parameter lists. "()V"
// takes nothing and returns void, and each "Ljava/lang/String;" stands for one jstring after the
// env and the object. The cast to void* hides a mismatch on the C++ side from the compiler.
constexpr char kNone[] = "()V";
constexpr char kOne[] = "(Ljava/lang/String;)V";
constexpr char kTwo[] = "(Ljava/lang/String;Ljava/lang/String;)V";

using Callbacks = AdsAndroidCallbacks;

// The Java method `name` bound to a handler, its signature read off the handler's arguments.
template <void (*Handle)(const std::string&)>
JNINativeMethod Bind(const char* name) {
    return Native(name, kOne, reinterpret_cast<void*>(&FromJava<Handle>));
}

// Chosen when the handler takes two strings, so that kTwo and the two-string FromJava go together.
template <void (*Handle)(const std::string&, const std::string&)>
JNINativeMethod Bind(const char* name) {
    return Native(name, kTwo, reinterpret_cast<void*>(&FromJava<Handle>));
}

// The class keeps its natives for the life of the VM: they are bound once per process.
jclass BindProxyClass(JNIEnv* env) {
    // Threads that arrive during the first call wait for it to finish. The early returns below
    // count as a completed call, so after a failure the class stays null for the rest of the
    // process and the binding is not tried again.
    static std::once_flag once;
    static jclass bound = nullptr;
    std::call_once(once, [env] {
        jclass proxy = Jni::FindClass(env, AdsAndroidCallbacks::PROXY_CLASS);
        if (!proxy) return;
        // The quoted names must equal the native methods declared in the Java class. JNI looks
        // each one up by name and signature, and one without a match fails the registration. A new
        // report needs a row here as well as its handler and its event.
        static const JNINativeMethod methods[] = {
            Bind<&Callbacks::OnPluginRewardedVideoLoaded>("OnPluginRewardedVideoLoaded"),
            Bind<&Callbacks::OnPluginRewardedVideoDidGetReward>("OnPluginRewardedVideoDidGetReward"),
            Bind<&Callbacks::OnPluginRewardedVideoClosed>("OnPluginRewardedVideoClosed"),
            Bind<&Callbacks::OnPluginRewardedVideoExpired>("OnPluginRewardedVideoExpired"),
            Bind<&Callbacks::OnPluginRewardedVideoFailedToLoad>("OnPluginRewardedVideoFailedToLoad"),
            Bind<&Callbacks::OnPluginRewardedVideoFailedToPlay>("OnPluginRewardedVideoFailedToPlay"),
            Bind<&Callbacks::OnPluginInterstitialLoaded>("OnPluginInterstitialLoaded"),
            Bind<&Callbacks::OnPluginInterstitialShown>("OnPluginInterstitialShown"),
            Bind<&Callbacks::OnPluginInterstitialClicked>("OnPluginInterstitialClicked"),
            Bind<&Callbacks::OnPluginInterstitialClosed>("OnPluginInterstitialClosed"),
            Bind<&Callbacks::OnPluginInterstitialExpired>("OnPluginInterstitialExpired"),
            Bind<&Callbacks::OnPluginInterstitialFailed>("OnPluginInterstitialFailed"),
            Bind<&Callbacks::OnPluginFullscreenVideoLoaded>("OnPluginFullscreenVideoLoaded"),
            Bind<&Callbacks::OnPluginFullscreenVideoClosed>("OnPluginFullscreenVideoClosed"),
            Bind<&Callbacks::OnPluginFullscreenVideoExpired>("OnPluginFullscreenVideoExpired"),
            Bind<&Callbacks::OnPluginFullscreenVideoFailedToLoad>("OnPluginFullscreenVideoFailedToLoad"),
            Bind<&Callbacks::OnPluginFullscreenVideoFailedToPlay>("OnPluginFullscreenVideoFailedToPlay"),
            Bind<&Callbacks::OnPluginBannerShown>("OnPluginBannerShown"),
            Bind<&Callbacks::OnPluginBannerClicked>("OnPluginBannerClicked"),
            Bind<&Callbacks::OnPluginBannerFailed>("OnPluginBannerFailed"),
            Native("OnPluginSplashCompleted", kNone, reinterpret_cast<void*>(&SplashCompletedFromJava)),
            Bind<&Callbacks::OnPluginSplashFailed>("OnPluginSplashFailed"),
        };
        // A failed registration leaves a Java exception pending, so it is dealt with before the
        // next JNI call. The class reference is then released here, because nobody else will hold
        // it.
        if (env->RegisterNatives(proxy, methods, static_cast<jint>(std::size(methods))) != JNI_OK) {
            Jni::ReportException(env, std::string("Binding ") + AdsAndroidCallbacks::PROXY_CLASS);
            env->DeleteGlobalRef(proxy);
            return;
        }
        // Set only after the registration succeeded, so a non-null result means that the whole
        // table is bound.
        bound = proxy;
    });
    return bound;
}

}  // namespace

AdsAndroidCallbacks::AdsAndroidCallbacks() {
    if (JNIEnv* env = Jni::Env()) {
        // The natives are bound before the object exists, so a call on the proxy cannot meet an
        // unbound method. Without the class no object is made and proxy() stays null.
        if (jclass proxyClass = BindProxyClass(env)) _proxy = Jni::NewObject(env, proxyClass, PROXY_CLASS);
    } else {
        platform::Log::Error("[KestoAds] No Java VM: the ad network cannot report back.");
    }
    // Runs on the failure paths too, so the dispatcher is set up even when there is no proxy.
    MainThreadDispatcher::Init();
}

// Releases only this object's proxy. The class reference and its natives stay, because a later
// AdsAndroidCallbacks gets the same class back from BindProxyClass.
AdsAndroidCallbacks::~AdsAndroidCallbacks() {
    if (!_proxy) return;
    if (JNIEnv* env = Jni::Env()) env->DeleteGlobalRef(_proxy);
}

void AdsAndroidCallbacks::OnPluginRewardedVideoLoaded(const std::string& adId) {
    Post<&AdsEvents::RaiseRewardedVideoLoadedEvent>(adId);
}

// The event is named GotReward where the Java method says DidGetReward; the Bind table needs the
// Java spelling.
void AdsAndroidCallbacks::OnPluginRewardedVideoDidGetReward(const std::string& adId) {
    Post<&AdsEvents::RaiseRewardedVideoGotRewardEvent>(adId);
}

void AdsAndroidCallbacks::OnPluginRewardedVideoClosed(const std::string& adId) {
    Post<&AdsEvents::RaiseRewardedVideoClosedEvent>(adId);
}

void AdsAndroidCallbacks::OnPluginRewardedVideoExpired(const std::string& adId) {
    Post<&AdsEvents::RaiseRewardedVideoExpiredEvent>(adId);
}

void AdsAndroidCallbacks::OnPluginRewardedVideoFailedToLoad(const std::string& adId,
                                                            const std::string& error) {
    Post<&AdsEvents::RaiseRewardedVideoFailedToLoadEvent>(adId, error);
}

void AdsAndroidCallbacks::OnPluginRewardedVideoFailedToPlay(const std::string& adId,
                                                            const std::string& error) {
    Post<&AdsEvents::RaiseRewardedVideoFailedToPlayEvent>(adId, error);
}

void AdsAndroidCallbacks::OnPluginInterstitialLoaded(const std::string& adId) {
    Post<&AdsEvents::RaiseInterstitialLoadedEvent>(adId);
}

void AdsAndroidCallbacks::OnPluginInterstitialShown(const std::string& adId) {
    Post<&AdsEvents::RaiseInterstitialShownEvent>(adId);
}

void AdsAndroidCallbacks::OnPluginInterstitialClicked(const std::string& adId) {
    Post<&AdsEvents::RaiseInterstitialClickedEvent>(adId);
}

void AdsAndroidCallbacks::OnPluginInterstitialClosed(const std::string& adId) {
    Post<&AdsEvents::RaiseInterstitialClosedEvent>(adId);
}

void AdsAndroidCallbacks::OnPluginInterstitialExpired(const std::string& adId) {
    Post<&AdsEvents::RaiseInterstitialExpiredEvent>(adId);
}

void AdsAndroidCallbacks::OnPluginInterstitialFailed(const std::string& adId, const std::string& error) {
    Post<&AdsEvents::RaiseInterstitialFailedEvent>(adId, error);
}

void AdsAndroidCallbacks::OnPluginFullscreenVideoLoaded(const std::string& adId) {
    Post<&AdsEvents::RaiseFullscreenVideoLoadedEvent>(adId);
}

void AdsAndroidCallbacks::OnPluginFullscreenVideoClosed(const std::string& adId) {
    Post<&AdsEvents::RaiseFullscreenVideoClosedEvent>(adId);
}

void AdsAndroidCallbacks::OnPluginFullscreenVideoExpired(const std::string& adId) {
    Post<&AdsEvents::RaiseFullscreenVideoExpiredEvent>(adId);
}

void AdsAndroidCallbacks::OnPluginFullscreenVideoFailedToLoad(const std::string& adId,
                                                              const std::string& error) {
    Post<&AdsEvents::RaiseFullscreenVideoFailedToLoadEvent>(adId, error);
}

void AdsAndroidCallbacks::OnPluginFullscreenVideoFailedToPlay(const std::string& adId,
                                                              const std::string& error) {
    Post<&AdsEvents::RaiseFullscreenVideoFailedToPlayEvent>(adId, error);
}

void AdsAndroidCallbacks::OnPluginBannerShown(const std::string& adId) {
    Post<&AdsEvents::RaiseBannerShownEvent>(adId);
}

void AdsAndroidCallbacks::OnPluginBannerClicked(const std::string& adId) {
    Post<&AdsEvents::RaiseBannerClickedEvent>(adId);
}

void AdsAndroidCallbacks::OnPluginBannerFailed(const std::string& adId, const std::string& error) {
    Post<&AdsEvents::RaiseBannerFailedEvent>(adId, error);
}

void AdsAndroidCallbacks::OnPluginSplashCompleted() {
    SplashCompletedAction();
}

// The single string is the error text, not an ad id, so this report uses the one-string signature.
void AdsAndroidCallbacks::OnPluginSplashFailed(const std::string& error) {
    Post<&AdsEvents::RaiseSplashFailedEvent>(error);
}

}  // namespace Kesto::Mob::Internal::Ads
