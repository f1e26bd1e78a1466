package com.kesto.mob.ads;

/**
 * The game's side of {@link AdsCallbacks}: every method is implemented in native code, registered by the
 * game when its ad bridge starts. Create it only after that.
 */
public final class NativeAdsCallbacks implements AdsCallbacks {
    @Override
    public native void OnPluginRewardedVideoLoaded(String adId);

    @Override
    public native void OnPluginRewardedVideoDidGetReward(String adId);

    @Override
    public native void OnPluginRewardedVideoClosed(String adId);

    @Override
    public native void OnPluginRewardedVideoExpired(String adId);

    @Override
    public native void OnPluginRewardedVideoFailedToLoad(String adId, String error);

    @Override
    public native void OnPluginRewardedVideoFailedToPlay(String adId, String error);

    @Override
    public native void OnPluginInterstitialLoaded(String adId);

    @Override
    public native void OnPluginInterstitialShown(String adId);

    @Override
    public native void OnPluginInterstitialClicked(String adId);

    @Override
    public native void OnPluginInterstitialClosed(String adId);

    @Override
    public native void OnPluginInterstitialExpired(String adId);

    @Override
    public native void OnPluginInterstitialFailed(String adId, String error);

    @Override
    public native void OnPluginFullscreenVideoLoaded(String adId);

    @Override
    public native void OnPluginFullscreenVideoClosed(String adId);

    @Override
    public native void OnPluginFullscreenVideoExpired(String adId);

    @Override
    public native void OnPluginFullscreenVideoFailedToLoad(String adId, String error);

    @Override
    public native void OnPluginFullscreenVideoFailedToPlay(String adId, String error);

    @Override
    public native void OnPluginBannerShown(String adId);

    @Override
    public native void OnPluginBannerClicked(String adId);

    @Override
    public native void OnPluginBannerFailed(String adId, String error);

    @Override
    public native void OnPluginSplashCompleted();

    @Override
    public native void OnPluginSplashFailed(String error);
}
