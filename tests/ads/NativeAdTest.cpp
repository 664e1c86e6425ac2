/*
 * Takes the native ad slot through its states with a fake loader, checking the data handed to the
 * game and the number of requests made. native->Complete() creates the slot and sends its first
 * request, so Loader() and SdkLoader() can be used only after it. A successful ad moves the slot
 * from LOADING to LOAD_SUCCESS, and taking its data moves it on to LOAD_COMPLETE.
 */
#include "ads/AdsFixture.h"
#include "ads/NativeAdLoader.h"
#include "platform/base/Sprite.h"
#include "platform/engine/Time.h"

using NATIVE_STATE = AdManager::NATIVE_STATE;
constexpr auto NORMAL_NATIVE = AdManager::NATIVE_TYPE::NORMAL;

class NativeAds : public AdsFixture {
protected:
    NativeAdManager& Manager() { return *ads->m_nativeAdManager; }
    // at() throws if the slot does not exist yet, so a test that forgets Complete() fails clearly.
    NativeAdLoader& Loader() { return *Manager().m_natives.at(0); }
    FakeNativeLoader& SdkLoader() { return *native->loaders.at(0); }

    // Two separate sprites, so that comparing addresses shows which one ended up as icon and which
    // as main picture.
    Sprite icon { "icon", "icon.png", 10, 10 };
    Sprite picture { "picture", "picture.png", 10, 10 };
};

TEST_F(NativeAds, TheSlotLoadsOnceTheSdkHasStartedAndNotBefore)
{
    EXPECT_TRUE(Manager().m_natives.empty());
    EXPECT_EQ(Manager().GetNativeState(NORMAL_NATIVE), NATIVE_STATE::NONE);
    EXPECT_FALSE(ads->GetNativeAdData(NORMAL_NATIVE).isEnable);
    native->Complete();
    ASSERT_EQ(native->loaders.size(), 1u);
    EXPECT_EQ(SdkLoader().id, "native-ios-77");
    EXPECT_EQ(SdkLoader().loads, 1);
    EXPECT_EQ(Manager().GetNativeState(NORMAL_NATIVE), NATIVE_STATE::LOADING);
    // The slot is still LOADING, so this call has to be ignored.
    Manager().LoadNative(NORMAL_NATIVE);
    EXPECT_EQ(SdkLoader().loads, 1) << "no second request while one is under way";
}

TEST_F(NativeAds, ALoadedAdIsStoredOnTheNextFrameAndTakingItCompletesTheSlot)
{
    struct Case {
        const char* name;
        bool withImage;
    };
    for (const Case c : { Case { "with an image", true }, Case { "without images", false } }) {
        SCOPED_TRACE(c.name);
        // The second round makes a new loader. Without the clear, SdkLoader() would still return
        // the one from the first round.
        native->loaders.clear();
        native->Complete();
        auto ad = std::make_shared<FakeNativeAd>();
        ad->icon = &icon;
        if (c.withImage)
            ad->images = { &picture, &icon };
        driver.Step(2);
        SdkLoader().OnNativeAdLoaded.Invoke(ad);
        EXPECT_EQ(Manager().GetNativeState(NORMAL_NATIVE), NATIVE_STATE::LOAD_SUCCESS);
        // Until the next frame the slot must not hand out a half-filled record: if it is enabled,
        // it has to have a headline.
        EXPECT_FALSE(ads->GetNativeAdData(NORMAL_NATIVE).isEnable && ads->GetNativeAdData(NORMAL_NATIVE).strHeadline.empty());
        driver.Step();
        const NativeAdData data = ads->GetNativeAdData(NORMAL_NATIVE);
        EXPECT_TRUE(data.isEnable);
        EXPECT_EQ(data.textureIcon, &icon);
        // The first image becomes the main picture and the second is not used for it; with no
        // images the pointer stays null.
        EXPECT_EQ(data.textureMain, c.withImage ? &picture : nullptr);
        EXPECT_EQ(data.strHeadline, "Headline");
        EXPECT_EQ(data.strAction, "Act");
        EXPECT_FLOAT_EQ(data.getTime, static_cast<float>(Time::RealtimeSinceStartup()));
        EXPECT_EQ(Manager().GetNativeState(NORMAL_NATIVE), NATIVE_STATE::LOAD_COMPLETE);
    }
}

TEST_F(NativeAds, AFailedLoadIsNotRetriedAndTheStoredDataStaysCleared)
{
    native->Complete();
    SdkLoader().OnAdFailedToLoad.Invoke("No fill");
    EXPECT_EQ(Manager().GetNativeState(NORMAL_NATIVE), NATIVE_STATE::LOAD_FAIL);
    // A full minute brings no second request, unlike the rewarded units of the local network,
    // which retry after five seconds.
    driver.AdvanceSeconds(60.0f);
    EXPECT_EQ(SdkLoader().loads, 1);
    EXPECT_FALSE(ads->GetNativeAdData(NORMAL_NATIVE).isEnable);
}

TEST_F(NativeAds, AReloadWaitsForMoreThanThreeHundredSecondsAfterTheLastAd)
{
    native->Complete();
    SdkLoader().OnNativeAdLoaded.Invoke(std::make_shared<FakeNativeAd>());
    // Quarter seconds keep the clock exact, so the boundary is exact too.
    driver.Step(4, 0.25f);
    const float now = static_cast<float>(Time::RealtimeSinceStartup());
    struct Case {
        float sinceLastAd;
        int loadsAfter;
    };
    // The limit is strict: exactly 300 s is still too early, and 300.25 s gives the second
    // request.
    for (const Case c : { Case { 299.75f, 1 }, Case { 300.0f, 1 }, Case { 300.25f, 2 } }) {
        SCOPED_TRACE(c.sinceLastAd);
        // State and load time are set directly instead of waiting five minutes. The counter goes
        // back to 1, so 2 means that this reload sent a request.
        Loader().m_state = NATIVE_STATE::LOAD_COMPLETE;
        Loader().m_loadedTime = now - c.sinceLastAd;
        SdkLoader().loads = 1;
        ads->ReloadNative(NORMAL_NATIVE);
        EXPECT_EQ(SdkLoader().loads, c.loadsAfter);
    }
}

TEST_F(NativeAds, ANewAdDropsThePreviousOneWithoutDestroyingItAndReleaseDestroysTheCurrentOne)
{
    native->Complete();
    // The test keeps its own references, so the flags can still be read after the slot has let go
    // of the ads.
    auto first = std::make_shared<FakeNativeAd>();
    auto second = std::make_shared<FakeNativeAd>();
    SdkLoader().OnNativeAdLoaded.Invoke(first);
    SdkLoader().OnNativeAdLoaded.Invoke(second);
    EXPECT_FALSE(first->destroyed);
    // Only the current ad is destroyed here, and the slot's pointer is cleared with it.
    Loader().Release();
    EXPECT_TRUE(second->destroyed);
    EXPECT_EQ(Loader().m_nativeAd, nullptr);
}
