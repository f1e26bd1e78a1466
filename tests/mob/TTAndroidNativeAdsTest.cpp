#include "mob/Internal/Ads/TTAndroidNativeAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "mob/Internal/Ads/Jni.h"
#include "mob/Internal/MainThreadDispatcher.h"
#include "platform/core/Log.h"
#include "support/WorldFixture.h"

using namespace Kesto::Mob::Internal::Ads;
using Kesto::Mob::Internal::MainThreadDispatcher;

namespace {

// A desktop process has no Java VM: a bridge created there by mistake must say so and stay inert.
TEST_F(WorldFixture, TouTiaoBridgeWithoutAJavaVmReportsItAndStaysInert) {
    ASSERT_EQ(Jni::GetJavaVM(), nullptr);
    auto log = std::make_shared<platform::CaptureSink>();
    platform::Log::AddSink(log);
    AdSlots slots;
    slots.Provider = ProviderType::TouTiao;
    slots.BannerAdId = "ban-1";
    TTAndroidNativeAds bridge;
    EXPECT_THROW(bridge.Init(slots), std::runtime_error);
    bridge.LoadRewardedVideoAd("rv-1");
    bridge.DisplayBannerAd("ban-1", BannerAdPosition::Bottom);
    platform::Log::RemoveSink(log);
    EXPECT_FALSE(bridge.initialized());
    EXPECT_EQ(bridge.GetProviderName(), "TouTiao");
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "No Java VM"));
    EXPECT_TRUE(log->Contains(platform::LogLevel::Warning, "LoadRewardedVideoAd ignored"));
    // The dispatcher is there all the same, before anything could report.
    EXPECT_TRUE(MainThreadDispatcher::Exists());
}

}  // namespace
