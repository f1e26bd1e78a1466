package com.kesto.mob.ads;

/**
 * How the ad wrapper reports back to the game. Any method may be called on any thread; each one returns
 * at once, the game handles the report later on its own main thread.
 */
public interface AdsCallbacks {
    void OnPluginRewardedVideoLoaded(String adId);
    void OnPluginRewardedVideoDidGetReward(String adId);
    void OnPluginRewardedVideoClosed(String adId);
    void OnPluginRewardedVideoExpired(String adId);
    void OnPluginRewardedVideoFailedToLoad(String adId, String error);
    void OnPluginRewardedVideoFailedToPlay(String adId, String error);
    void OnPluginInterstitialLoaded(String adId);
    void OnPluginInterstitialShown(String adId);
    void OnPluginInterstitialClicked(String adId);
    void OnPluginInterstitialClosed(String adId);
    void OnPluginInterstitialExpired(String adId);
    void OnPluginInterstitialFailed(String adId, String error);
    void OnPluginFullscreenVideoLoaded(String adId);
    void OnPluginFullscreenVideoClosed(String adId);
    void OnPluginFullscreenVideoExpired(String adId);
    void OnPluginFullscreenVideoFailedToLoad(String adId, String error);
    void OnPluginFullscreenVideoFailedToPlay(String adId, String error);
    void OnPluginBannerShown(String adId);
    void OnPluginBannerClicked(String adId);
    void OnPluginBannerFailed(String adId, String error);
    void OnPluginSplashCompleted();
    void OnPluginSplashFailed(String error);
}
