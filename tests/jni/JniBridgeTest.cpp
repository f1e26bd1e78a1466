// The TouTiao bridge against a Java VM started in this process, with our Java stand-in for the ad
// network's wrapper answering from threads of its own.
#include <gtest/gtest.h>
#include <jni.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "mob/Internal/Ads/AdsEvents.h"
#include "mob/Internal/Ads/Jni.h"
#include "mob/Internal/Ads/TTAndroidNativeAds.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/DeviceInfo.h"

namespace {

using namespace Kesto::Mob::Internal::Ads;
using namespace std::chrono_literals;

// One VM per process: JNI cannot make a second one.
JavaVM* StartVm() {
    // The initialiser of a local static runs once, so later calls get the same VM. A failed start
    // is remembered as nullptr as well and is not tried again.
    static JavaVM* vm = [] {
        // The option below points into this string's buffer, so it has to stay alive until
        // JNI_CreateJavaVM has returned.
        std::string classPath = std::string("-Djava.class.path=") + GYRO_JNI_CLASSPATH;
        // JNI declares the option text as a non-const char pointer, hence the casts. The second
        // option, -Xrs, makes the VM use fewer operating system signals, which leaves them to the
        // test process.
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        // With JNI_FALSE an option the VM does not know makes the start fail instead of being
        // skipped silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return made;
    }();
    return vm;
}

// The stand-in's static helpers.
class Wrapper {
  public:
    // Calls a static Java method that takes nothing and returns a String. The local references are
    // deleted by hand because this thread does not return into Java code, which is when the VM
    // would otherwise free them; without that they would pile up over the tests.
    static std::string Text(const char* method) {
        JNIEnv* env = Jni::Env();
        jclass type = env->FindClass(TTAndroidNativeAds::WRAPPER_CLASS);
        jmethodID id = env->GetStaticMethodID(type, method, "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(type, id));
        std::string result = Jni::ToString(env, text);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(type);
        return result;
    }
    static int Instances() { return Static<jint>("instances", "()I"); }
    static void AwaitAnswers() { Static<void>("awaitAnswers", "()V"); }
    static void Reset() { Static<void>("reset", "()V"); }

  private:
    // R selects the JNI call at compile time: void uses the void call, anything else the int call,
    // so jint is the only result type that fits. The signature has to agree with R, since JNI does
    // not let a method be called through the wrong family of functions.
    template <class R>
    static R Static(const char* method, const char* signature) {
        JNIEnv* env = Jni::Env();
        jclass type = env->FindClass(TTAndroidNativeAds::WRAPPER_CLASS);
        jmethodID id = env->GetStaticMethodID(type, method, signature);
        if constexpr (std::is_void_v<R>) {
            env->CallStaticVoidMethod(type, id);
            env->DeleteLocalRef(type);
        } else {
            R result = env->CallStaticIntMethod(type, id);
            env->DeleteLocalRef(type);
            return result;
        }
    }
};

class JniBridgeTest : public ::testing::Test {
  protected:
    // The order matters: the VM must be registered before Wrapper::Reset, which reaches Java
    // through Jni::Env, and old subscribers are cleared before HearAll adds the new ones.
    void SetUp() override {
        JavaVM* vm = StartVm();
        ASSERT_NE(vm, nullptr) << "the Java VM did not start";
        Jni::SetJavaVM(vm);
        world = std::make_unique<platform::World>();
        platform::DeviceInfo::Reset();
        AdsEvents::ClearAll();
        Wrapper::Reset();
        platform::Log::AddSink(log);
        HearAll();
    }
    void TearDown() override {
        // Comes first so that the answers still owed by Java threads are given before the log
        // sink, the subscribers and the world are taken away.
        Wrapper::AwaitAnswers();
        platform::Log::RemoveSink(log);
        // The subscribers hold a pointer to this fixture while the events are static and outlive
        // it, so they must not stay subscribed.
        AdsEvents::ClearAll();
        world.reset();
        platform::DeviceInfo::Reset();
    }

    // Turns one event into one line of text: the name, then a space and the text of each argument
    // in turn. An event without arguments gives the bare name, as in "SplashCompleted", and an
    // empty first argument leaves two spaces, as in "InterstitialFailed  nothing loaded".
    template <class... A>
    void Hear(AdsEvent<A...>& event, const std::string& name) {
        event.Subscribe(std::function<void(A...)>([this, name](A... args) {
            std::string line = name;
            ((line += " " + std::string(args)), ...);
            heard.push_back(line);
            // Counted rather than checked here, so that a test can make one check at its end for
            // all its answers.
            if (std::this_thread::get_id() != mainThread) ++offMainThread;
        }));
    }
    // Listens to the other kinds of ad too, so an answer raised as the wrong event appears as an
    // unexpected line instead of going unnoticed.
    void HearAll() {
        Hear(AdsEvents::OnRewardedVideoLoadedEvent, "RewardedVideoLoaded");
        Hear(AdsEvents::OnRewardedVideoGotRewardEvent, "RewardedVideoGotReward");
        Hear(AdsEvents::OnRewardedVideoClosedEvent, "RewardedVideoClosed");
        Hear(AdsEvents::OnRewardedVideoExpiredEvent, "RewardedVideoExpired");
        Hear(AdsEvents::OnRewardedVideoFailedToLoadEvent, "RewardedVideoFailedToLoad");
        Hear(AdsEvents::OnRewardedVideoFailedToPlayEvent, "RewardedVideoFailedToPlay");
        Hear(AdsEvents::OnInterstitialLoadedEvent, "InterstitialLoaded");
        Hear(AdsEvents::OnInterstitialShownEvent, "InterstitialShown");
        Hear(AdsEvents::OnInterstitialClickedEvent, "InterstitialClicked");
        Hear(AdsEvents::OnInterstitialClosedEvent, "InterstitialClosed");
        Hear(AdsEvents::OnInterstitialExpiredEvent, "InterstitialExpired");
        Hear(AdsEvents::OnInterstitialFailedEvent, "InterstitialFailed");
        Hear(AdsEvents::OnFullscreenVideoLoadedEvent, "FullscreenVideoLoaded");
        Hear(AdsEvents::OnFullscreenVideoClosedEvent, "FullscreenVideoClosed");
        Hear(AdsEvents::OnFullscreenVideoExpiredEvent, "FullscreenVideoExpired");
        Hear(AdsEvents::OnFullscreenVideoFailedToLoadEvent, "FullscreenVideoFailedToLoad");
        Hear(AdsEvents::OnFullscreenVideoFailedToPlayEvent, "FullscreenVideoFailedToPlay");
        Hear(AdsEvents::OnBannerShownEvent, "BannerShown");
        Hear(AdsEvents::OnBannerClickedEvent, "BannerClicked");
        Hear(AdsEvents::OnBannerFailedEvent, "BannerFailed");
        Hear(AdsEvents::OnSplashCompletedEvent, "SplashCompleted");
        Hear(AdsEvents::OnSplashFailedEvent, "SplashFailed");
    }

    // Leaves the interstitial and banner ids unset, so Init makes no size calls unless a test
    // fills them in.
    static AdSlots Slots() {
        AdSlots slots;
        slots.Provider = ProviderType::TouTiao;
        slots.AdsAppId = "5001121";
        return slots;
    }

    // Lets the stand-in give every answer it owes, shows that none reached the game yet (they wait for
    // the main thread), then runs frames until the dispatcher has handed them all over.
    std::vector<std::string> Answers(const std::function<void()>& request) {
        // Drops what earlier requests produced, so the result belongs to this request alone.
        heard.clear();
        request();
        Wrapper::AwaitAnswers();
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(heard.empty()) << "raised off the frame loop: " << heard.front();
        for (int frame = 0; frame < 3; ++frame) world->Tick(1.0f / 60.0f);
        return heard;
    }

    std::unique_ptr<platform::World> world;
    std::shared_ptr<platform::CaptureSink> log = std::make_shared<platform::CaptureSink>();
    // Has no lock: the tests depend on events being raised on the main thread, which offMainThread
    // keeps watch over.
    std::vector<std::string> heard;
    int offMainThread = 0;
    // Taken when the fixture is built, which happens on the thread that runs the test and ticks
    // the world.
    const std::thread::id mainThread = std::this_thread::get_id();
};

using Lines = std::vector<std::string>;

TEST_F(JniBridgeTest, InitHandsTheWrapperTheSlotsTheOrientationAndOurCallbacks) {
    struct Case {
        const char* interstitial;
        const char* banner;
        platform::ScreenOrientation orientation;
        Lines calls;
    };
    const std::string init = "Init 5001121 | Gyro Arena | false | ";
    const std::string proxy = " | com.kesto.mob.ads.NativeAdsCallbacks";
    // The flag before the callback class is true for Portrait only; upside down portrait counts as
    // false, just like landscape. A size call is expected only for a kind whose id is set, with
    // the interstitial before the banner: the last row has both ids and so expects three calls.
    const Case cases[] = {
        {"", "", platform::ScreenOrientation::Portrait, {init + "true" + proxy}},
        {"int-1",
         "",
         platform::ScreenOrientation::PortraitUpsideDown,
         {init + "false" + proxy, "SetInterstitialSize 350.0 350.0"}},
        {"",
         "ban-1",
         platform::ScreenOrientation::LandscapeLeft,
         {init + "false" + proxy, "SetBannerPreferSize 350.0 80.0"}},
        {"int-1",
         "ban-1",
         platform::ScreenOrientation::Portrait,
         {init + "true" + proxy, "SetInterstitialSize 350.0 350.0", "SetBannerPreferSize 350.0 80.0"}},
    };
    for (const Case& c : cases) {
        // Clears the recorded calls and the instance count, so each case can expect exactly one
        // instance and its own calls only.
        Wrapper::Reset();
        AdSlots slots = Slots();
        slots.InterstitialAdId = c.interstitial;
        slots.BannerAdId = c.banner;
        // Has to come before Init, which reads the orientation and passes it on once.
        platform::DeviceInfo::SetOrientation(c.orientation);
        TTAndroidNativeAds bridge;
        bridge.Init(slots);
        EXPECT_TRUE(bridge.initialized());
        EXPECT_EQ(bridge.GetProviderName(), "TouTiao");
        EXPECT_TRUE(bridge.ShouldEnableAutoLoad());
        // A later turn of the device is not the wrapper's business.
        platform::DeviceInfo::SetOrientation(platform::ScreenOrientation::LandscapeRight);
        std::string expected;
        for (const std::string& line : c.calls) expected += (expected.empty() ? "" : "\n") + line;
        EXPECT_EQ(Wrapper::Text("calls"), expected);
        EXPECT_EQ(Wrapper::Instances(), 1);
    }
    EXPECT_EQ(log->Count(platform::LogLevel::Error), 0);
}

TEST_F(JniBridgeTest, WrongProviderFailsWithoutTouchingTheWrapper) {
    for (ProviderType wrong : {ProviderType::None, ProviderType::GuangDianTong, ProviderType::AdTiming}) {
        AdSlots slots = Slots();
        slots.Provider = wrong;
        TTAndroidNativeAds bridge;
        // Init has to throw. Returning normally reaches ADD_FAILURE, and an exception of another
        // type is not caught here and fails the test as well.
        try {
            bridge.Init(slots);
            ADD_FAILURE() << "accepted provider " << static_cast<int>(wrong);
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "The provider type of AdSlots is not matched! Expecting TouTiao.");
        }
        EXPECT_FALSE(bridge.initialized());
        // After the refused Init the bridge has no wrapper to talk to, so these calls must do
        // nothing; the checks after the loop find no instance and no recorded call.
        bridge.LoadRewardedVideoAd("rv-1");
        bridge.ShowSplashAd("sp-1");
    }
    EXPECT_EQ(Wrapper::Instances(), 0);
    EXPECT_EQ(Wrapper::Text("calls"), "");
}

TEST_F(JniBridgeTest, EveryAnswerReachesTheGameOnTheMainThreadInOrder) {
    TTAndroidNativeAds bridge;
    bridge.Init(Slots());
    // The two Chinese characters take three bytes each in UTF-8, so a conversion that treats bytes
    // as characters would spoil both the answer and the recorded call.
    const std::string rewarded = "视频-1";  // ids are not only ASCII
    struct Step {
        std::function<void()> request;
        Lines answers;
    };
    // The steps share one bridge and build on each other. Showing an interstitial or a fullscreen
    // video passes no id, yet the answers carry the id loaded in the step before. Removing the
    // banner expects an empty list, so any answer at all would fail that step.
    const Step steps[] = {
        {[&] { bridge.LoadRewardedVideoAd(rewarded); }, {"RewardedVideoLoaded " + rewarded}},
        {[&] { bridge.ShowRewardedVideoAd(rewarded); },
         {"RewardedVideoGotReward " + rewarded, "RewardedVideoClosed " + rewarded}},
        {[&] { bridge.LoadInterstitialAd("int-1"); }, {"InterstitialLoaded int-1"}},
        {[&] { bridge.ShowInterstitialAd(); },
         {"InterstitialShown int-1", "InterstitialClicked int-1", "InterstitialClosed int-1"}},
        {[&] { bridge.LoadFullscreenVideoAd("fs-1"); }, {"FullscreenVideoLoaded fs-1"}},
        {[&] { bridge.ShowFullscreenVideoAd(); }, {"FullscreenVideoClosed fs-1"}},
        {[&] { bridge.DisplayBannerAd("ban-1", BannerAdPosition::Top); },
         {"BannerShown ban-1", "BannerClicked ban-1"}},
        {[&] { bridge.RemoveBannerAd(); }, {}},
        {[&] { bridge.ShowSplashAd("sp-1"); }, {"SplashCompleted"}},
        {[&] { bridge.ShowSplashAd("sp-2"); }, {"SplashCompleted"}},
    };
    for (const Step& step : steps) EXPECT_EQ(Answers(step.request), step.answers);
    EXPECT_EQ(offMainThread, 0);
    // The whole record is compared, which also shows that no request was repeated, dropped or
    // reordered on its way to Java. BannerAdPosition::Top arrives there as 1.
    EXPECT_EQ(Wrapper::Text("calls"),
              "Init 5001121 | Gyro Arena | false | true | com.kesto.mob.ads.NativeAdsCallbacks\n"
              "LoadRewardedVideoAd " +
                  rewarded + "\nShowRewardedVideoAd " + rewarded +
                  "\nLoadInterstitialAd int-1\nShowInterstitialAd\nLoadFullscreenVideoAd fs-1\n"
                  "ShowFullscreenVideoAd\nDisplayBannerAd ban-1 1\nRemoveBannerAd\nShowSplashAd sp-1\n"
                  "ShowSplashAd sp-2");
    EXPECT_EQ(log->Count(platform::LogLevel::Error), 0);
}

TEST_F(JniBridgeTest, FailuresArriveAsFailuresWithTheNetworksText) {
    TTAndroidNativeAds bridge;
    bridge.Init(Slots());
    // Starts with a space because Hear puts one before each argument. That lets the same text
    // follow an ad id or, for the splash event that carries only the error, the bare name.
    const std::string error = " no fill (20001)";
    struct Step {
        std::function<void()> request;
        Lines answers;
    };
    // The failed loads leave nothing to show, so the two show calls without an id are answered
    // with an empty id and "nothing loaded".
    const Step steps[] = {
        {[&] { bridge.LoadRewardedVideoAd("fail-rv"); }, {"RewardedVideoFailedToLoad fail-rv" + error}},
        {[&] { bridge.ShowRewardedVideoAd("fail-rv"); }, {"RewardedVideoFailedToPlay fail-rv" + error}},
        {[&] { bridge.LoadInterstitialAd("fail-int"); }, {"InterstitialFailed fail-int" + error}},
        {[&] { bridge.ShowInterstitialAd(); }, {"InterstitialFailed  nothing loaded"}},
        {[&] { bridge.LoadFullscreenVideoAd("fail-fs"); }, {"FullscreenVideoFailedToLoad fail-fs" + error}},
        {[&] { bridge.ShowFullscreenVideoAd(); }, {"FullscreenVideoFailedToPlay  nothing loaded"}},
        {[&] { bridge.DisplayBannerAd("fail-ban", BannerAdPosition::Bottom); },
         {"BannerFailed fail-ban" + error}},
        {[&] { bridge.ShowSplashAd("fail-sp"); }, {"SplashFailed" + error}},
    };
    for (const Step& step : steps) EXPECT_EQ(Answers(step.request), step.answers);
    EXPECT_EQ(offMainThread, 0);
}

TEST_F(JniBridgeTest, StaleAdsAreReportedExpiredPerKind) {
    TTAndroidNativeAds bridge;
    bridge.Init(Slots());
    Lines answers = Answers([] {
        JNIEnv* env = Jni::Env();
        jclass type = env->FindClass(TTAndroidNativeAds::WRAPPER_CLASS);
        jstring adId = env->NewStringUTF("old-1");
        env->CallStaticVoidMethod(type, env->GetStaticMethodID(type, "expire", "(Ljava/lang/String;)V"),
                                  adId);
        env->DeleteLocalRef(adId);
        env->DeleteLocalRef(type);
    });
    EXPECT_EQ(answers, (Lines{"RewardedVideoExpired old-1", "InterstitialExpired old-1",
                              "FullscreenVideoExpired old-1"}));
    EXPECT_EQ(offMainThread, 0);
}

TEST_F(JniBridgeTest, ReportsFromManyThreadsAtOnceEachArriveOnceAndInTheirThreadsOrder) {
    TTAndroidNativeAds bridge;
    bridge.Init(Slots());
    constexpr int kThreads = 8;
    constexpr int kEach = 200;
    // The lambda needs no capture: kThreads and kEach are compile-time constants, and Jni::Env is
    // static.
    Lines answers = Answers([] {
        JNIEnv* env = Jni::Env();
        jclass type = env->FindClass(TTAndroidNativeAds::WRAPPER_CLASS);
        env->CallStaticVoidMethod(type, env->GetStaticMethodID(type, "burst", "(II)V"), kThreads, kEach);
        env->DeleteLocalRef(type);
    });
    // 8 * 200 = 1600 lines. A lost or doubled report changes the number, and all of them must be
    // handed over within the few frames that Answers runs.
    ASSERT_EQ(answers.size(), static_cast<size_t>(kThreads * kEach));
    // Holds the index expected next from each thread. Lines of different threads may mix freely,
    // but within one thread they must count up: after "3-0" the next line of thread 3 has to be
    // "3-1".
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : answers) {
        int thread = -1, index = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "BannerShown %d-%d", &thread, &index), 2) << line;
        // Must stop the test before the number is used as an index into next.
        ASSERT_TRUE(thread >= 0 && thread < kThreads) << line;
        EXPECT_EQ(index, next[thread]++) << "out of order or repeated: " << line;
    }
    EXPECT_EQ(offMainThread, 0);
}

}  // namespace
