/*
 * Checks how the SDK settings are read and which platform's id they hand out. The platform in
 * Device::Current() and the asset roots are shared state, so each test sets what it depends on
 * before it asks. A record that cannot be read, or only in part, still gives a usable settings
 * object, and the log says so.
 */
#include "platform/base/Device.h"
#include "platform/base/Log.h"
#include "services/SDKPlatformSettings.h"
#include "services/SDKSettings.h"

#include "ads/AdSettingsFolder.h"

#include <gtest/gtest.h>

TEST(SDKPlatformSettings, AndroidGetsTheAndroidIdAndEveryOtherPlatformTheOtherOneEvenWhenEmpty)
{
    struct Case {
        RuntimePlatform platform;
        const char* ios;
        const char* expected;
    };
    // Only Android picks the second id. The last row shows that an empty iOS id is handed out as
    // it is, with no fallback to the Android one.
    const Case cases[] {
        { RuntimePlatform::Android, "ios", "aos" },
        { RuntimePlatform::IPhone, "ios", "ios" },
        { RuntimePlatform::Desktop, "ios", "ios" },
        { RuntimePlatform::Editor, "ios", "ios" },
        { RuntimePlatform::Desktop, "", "" },
    };
    for (const Case& c : cases) {
        Device::Current().platform = c.platform;
        EXPECT_EQ(SDKPlatformSettings(c.ios, "aos").GetID(), c.expected) << static_cast<int>(c.platform);
    }
}

TEST(SDKSettings, TheShippedRecordGivesOneUnitOfEachKindAndAKeyField)
{
    // The shipped folder is the only root, so no generated or temporary record can stand in for
    // it.
    Resources::SetRoots({ BP_ASSETS_DIR });
    const SDKSettings settings = SDKSettings::Fetch();
    EXPECT_EQ(settings.bannerUnitID().size(), 1u);
    EXPECT_EQ(settings.interstitialUnitID().size(), 1u);
    EXPECT_EQ(settings.rewardUnitID().size(), 1u);
    EXPECT_EQ(settings.nativeAdUnitID().size(), 1u);
    for (const auto* list : { &settings.bannerUnitID(), &settings.interstitialUnitID(), &settings.rewardUnitID() }) {
        EXPECT_FALSE((*list)[0].ID_AOS().empty());
        EXPECT_FALSE((*list)[0].ID_iOS().empty());
    }
    // Reports about a bad record contain this name, as the last test here shows, so its absence
    // means the record was read without complaint.
    EXPECT_FALSE(Log::Contains("SDKSettings"));
}

TEST(SDKSettings, ARecordReadOnAndroidHandsOutTheAndroidIds)
{
    AdSettingsFolder folder;
    folder.WriteSdkSettings(true);
    // Set before the record is read and the ids are asked for, since GetID() depends on the
    // current platform.
    Device::Current().platform = RuntimePlatform::Android;
    const SDKSettings settings = SDKSettings::Fetch();
    EXPECT_TRUE(settings.isEnableLog());
    EXPECT_EQ(settings.mediationSdkKey(), AdSettingsFolder::KEY);
    EXPECT_EQ(settings.bannerUnitID()[0].GetID(), "banner-aos-77");
    EXPECT_EQ(settings.rewardUnitID()[0].GetID(), "reward-aos-77");
    EXPECT_EQ(settings.nativeAdAppID().GetID(), "app-aos-77");
}

TEST(SDKSettings, AMissingOrDamagedRecordIsReportedWithoutItsValuesAndAnswersAnEmptyOne)
{
    struct Case {
        const char* name;
        const char* text; // nullptr: no file at all
        std::size_t banners;
    };
    // Damage costs only the part it touches. A unit field that is not a list counts as empty, and
    // in the odd entry the 3 is skipped while the object after it is kept, which leaves one
    // banner.
    const Case cases[] {
        { "missing", nullptr, 0 },
        { "not JSON", "{ isEnableLog: ", 0 },
        { "a list", "[1, 2]", 0 },
        { "units not a list", R"({"isEnableLog": true, "mediationSdkKey": "K-99", "bannerUnitID": "b-99"})", 0 },
        { "an odd entry", R"({"mediationSdkKey": "K-99", "bannerUnitID": [3, {"ID_iOS": "b-99"}]})", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has to produce its own report, so the lines of the one before are dropped.
        Log::ClearLines();
        // Its constructor sets the asset roots, so the missing case can point them elsewhere only
        // after this line.
        AdSettingsFolder folder;
        if (c.text)
            folder.Write("Settings/SDKSettings.json", c.text);
        else
            Resources::SetRoots({ "/nonexistent" });
        const SDKSettings settings = SDKSettings::Fetch();
        EXPECT_EQ(settings.bannerUnitID().size(), c.banners);
        EXPECT_TRUE(Log::Contains("SDKSettings"));
        // The key and the unit id in the damaged records both end in 99, so one search shows
        // whether a report quoted either.
        EXPECT_FALSE(Log::Contains("99"));
    }
}
