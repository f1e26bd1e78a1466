package com.kesto.mob.ads.toutiao;

import com.kesto.mob.ads.AdsCallbacks;
import java.util.ArrayList;
import java.util.List;

/**
 * A stand-in for the ad network's wrapper: it writes down every call and answers each request from
 * threads of its own, one thread per answer, started one after the other so the order is known. Ad ids
 * that start with "fail" are refused.
 */
public final class SdkWrapper {
    public static final String ERROR = "no fill (20001)";

    private static final List<String> calls = new ArrayList<>();
    private static final List<String> answerThreads = new ArrayList<>();
    private static final List<Thread> pending = new ArrayList<>();
    private static int instances;
    private static SdkWrapper latest;

    private AdsCallbacks callbacks;
    private String interstitialId;
    private String fullscreenId;

    public SdkWrapper() {
        synchronized (calls) {
            ++instances;
            latest = this;
        }
    }

    // ---- read by the test

    public static String calls() {
        synchronized (calls) {
            return String.join("\n", calls);
        }
    }

    public static String answerThreads() {
        synchronized (calls) {
            return String.join("\n", answerThreads);
        }
    }

    public static int instances() {
        synchronized (calls) {
            return instances;
        }
    }

    /** Waits until every answer has been given. */
    public static void awaitAnswers() throws InterruptedException {
        while (true) {
            Thread next;
            synchronized (calls) {
                if (pending.isEmpty()) return;
                next = pending.remove(0);
            }
            next.join();
        }
    }

    public static void reset() throws InterruptedException {
        awaitAnswers();
        synchronized (calls) {
            calls.clear();
            answerThreads.clear();
            instances = 0;
            latest = null;
        }
    }

    /** Lets the latest wrapper's ads go stale, the way the network does after a while. */
    public static void expire(String adId) {
        SdkWrapper wrapper;
        synchronized (calls) {
            wrapper = latest;
        }
        AdsCallbacks callbacks = wrapper.callbacks;
        answer(() -> callbacks.OnPluginRewardedVideoExpired(adId),
               () -> callbacks.OnPluginInterstitialExpired(adId),
               () -> callbacks.OnPluginFullscreenVideoExpired(adId));
    }

    /** `threads` threads at once, each reporting `each` banners shown ("t-i"), as a busy network might. */
    public static void burst(int threads, int each) {
        SdkWrapper wrapper;
        synchronized (calls) {
            wrapper = latest;
        }
        AdsCallbacks callbacks = wrapper.callbacks;
        for (int t = 0; t < threads; ++t) {
            final int thread = t;
            Thread reporter = new Thread(() -> {
                for (int i = 0; i < each; ++i) callbacks.OnPluginBannerShown(thread + "-" + i);
            });
            synchronized (calls) {
                pending.add(reporter);
            }
            reporter.start();
        }
    }

    // ---- the wrapper's calls

    public void Init(String appId, String appName, boolean useTextureView, boolean portrait, AdsCallbacks callbacks) {
        this.callbacks = callbacks;
        record("Init " + appId + " | " + appName + " | " + useTextureView + " | " + portrait + " | "
               + (callbacks == null ? "no callbacks" : callbacks.getClass().getName()));
    }

    public void SetUserId(String id) { record("SetUserId " + id); }

    public void SetOrientationVertical(boolean vertical) { record("SetOrientationVertical " + vertical); }

    public void SetInterstitialSize(float width, float height) { record("SetInterstitialSize " + width + " " + height); }

    public void SetBannerPreferSize(float width, float height) { record("SetBannerPreferSize " + width + " " + height); }

    public void LoadRewardedVideoAd(String adId) {
        record("LoadRewardedVideoAd " + adId);
        if (failing(adId)) answer(() -> callbacks.OnPluginRewardedVideoFailedToLoad(adId, ERROR));
        else answer(() -> callbacks.OnPluginRewardedVideoLoaded(adId));
    }

    public void ShowRewardedVideoAd(String adId) {
        record("ShowRewardedVideoAd " + adId);
        if (failing(adId)) answer(() -> callbacks.OnPluginRewardedVideoFailedToPlay(adId, ERROR));
        else answer(() -> callbacks.OnPluginRewardedVideoDidGetReward(adId),
                    () -> callbacks.OnPluginRewardedVideoClosed(adId));
    }

    public void LoadInterstitialAd(String adId) {
        record("LoadInterstitialAd " + adId);
        if (failing(adId)) {
            answer(() -> callbacks.OnPluginInterstitialFailed(adId, ERROR));
        } else {
            interstitialId = adId;
            answer(() -> callbacks.OnPluginInterstitialLoaded(adId));
        }
    }

    public void ShowInterstitialAd() {
        record("ShowInterstitialAd");
        String adId = interstitialId;
        if (adId == null) answer(() -> callbacks.OnPluginInterstitialFailed("", "nothing loaded"));
        else answer(() -> callbacks.OnPluginInterstitialShown(adId),
                    () -> callbacks.OnPluginInterstitialClicked(adId),
                    () -> callbacks.OnPluginInterstitialClosed(adId));
    }

    public void LoadFullscreenVideoAd(String adId) {
        record("LoadFullscreenVideoAd " + adId);
        if (failing(adId)) {
            answer(() -> callbacks.OnPluginFullscreenVideoFailedToLoad(adId, ERROR));
        } else {
            fullscreenId = adId;
            answer(() -> callbacks.OnPluginFullscreenVideoLoaded(adId));
        }
    }

    public void ShowFullscreenVideoAd() {
        record("ShowFullscreenVideoAd");
        String adId = fullscreenId;
        if (adId == null) answer(() -> callbacks.OnPluginFullscreenVideoFailedToPlay("", "nothing loaded"));
        else answer(() -> callbacks.OnPluginFullscreenVideoClosed(adId));
    }

    public void DisplayBannerAd(String adId, int position) {
        record("DisplayBannerAd " + adId + " " + position);
        if (failing(adId)) answer(() -> callbacks.OnPluginBannerFailed(adId, ERROR));
        else answer(() -> callbacks.OnPluginBannerShown(adId), () -> callbacks.OnPluginBannerClicked(adId));
    }

    public void RemoveBannerAd() { record("RemoveBannerAd"); }

    public void ShowSplashAd(String adId) {
        record("ShowSplashAd " + adId);
        if (failing(adId)) answer(() -> callbacks.OnPluginSplashFailed(ERROR));
        else answer(() -> callbacks.OnPluginSplashCompleted());
    }

    // ----

    private static boolean failing(String adId) { return adId.startsWith("fail"); }

    private static void record(String call) {
        synchronized (calls) {
            calls.add(call);
        }
    }

    /** Each answer on a new thread, started when the one before has returned. */
    private static void answer(Runnable... answers) {
        Thread chain = new Thread(() -> {
            for (Runnable one : answers) {
                Thread thread = new Thread(() -> {
                    synchronized (calls) {
                        answerThreads.add(Thread.currentThread().getName());
                    }
                    one.run();
                });
                thread.start();
                try {
                    thread.join();
                } catch (InterruptedException e) {
                    return;
                }
            }
        });
        synchronized (calls) {
            pending.add(chain);
        }
        chain.start();
    }
}
