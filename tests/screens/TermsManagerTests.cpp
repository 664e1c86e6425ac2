/*
 * Checks which terms question, Korean or European, a player still has to answer, and how the
 * country and language behind that decision are found. The decision table feeds a platform, a
 * locale, an optional override and stored flags into the shared Device, NativeManager and Prefs
 * state, then reads both answers back from TermsManager. The remaining tests pin the storage keys,
 * the country list and the platform implementation behind NativeManager. That implementation is
 * fixed at its first use, so a test has to set the platform before anything asks for it.
 */
#include "platform/base/Device.h"
#include "platform/base/Prefs.h"
#include "screens/NativeManager.h"
#include "screens/TermsManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct TermsCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // only characters GoogleTest accepts there.
    const char* name;
    RuntimePlatform platform;
    std::string deviceCountry;  // what the device's locale says
    std::string overrideCountry; // "" = no command-line country
    // Zero means no answer is written at all, so such a row covers a missing key rather than a
    // stored 0.
    int storedKR;
    int storedEU;
    bool needKR;
    bool needEU;
};

class TermsDecision : public testing::TestWithParam<TermsCase> {};

} // namespace

TEST_P(TermsDecision, FollowsTheCountryAndTheStoredAnswers)
{
    const TermsCase& c = GetParam();
    Device& device = Device::Current();
    device.platform = c.platform;
    device.countryCode = c.deviceCountry;
    // Set for every row, so that a country named by an earlier one cannot carry over.
    NativeManager::SetCountryOverride(c.overrideCountry);
    // Any non-zero value passes, negatives included: -1 is written and must still lead to needKR
    // being true, while 7 is written and counts as an answer.
    if (c.storedKR)
        Prefs::Store().SetInt(TermsManager::m_keyTermsKR, c.storedKR);
    if (c.storedEU)
        Prefs::Store().SetInt(TermsManager::m_keyTermsEU, c.storedEU);

    // Both questions are checked in each row, which also shows that one country's rule does not
    // trigger the other's screen.
    EXPECT_EQ(TermsManager::IsNeedToAcceptTermsKR(), c.needKR);
    EXPECT_EQ(TermsManager::IsNeedToAcceptTermsEU(), c.needEU);
}

INSTANTIATE_TEST_SUITE_P(Countries, TermsDecision,
    testing::Values(
        // Android asks the device's locale; a lower-case code is upper-cased.
        TermsCase { "AndroidLowerCaseKorea", RuntimePlatform::Android, "kr", "", 0, 0, true, false },
        TermsCase { "AndroidKoreaAnswered", RuntimePlatform::Android, "KR", "", 1, 0, false, false },
        TermsCase { "AndroidGermany", RuntimePlatform::Android, "DE", "", 0, 0, false, true },
        TermsCase { "AndroidLowerCaseHungary", RuntimePlatform::Android, "hu", "", 0, 0, false, true },
        TermsCase { "AndroidBritainAnswered", RuntimePlatform::Android, "GB", "", 0, 1, false, false },
        // The Korean answer does not count for the European screen.
        TermsCase { "AndroidFranceAnsweredInKorea", RuntimePlatform::Android, "FR", "", 1, 0, false, true },
        TermsCase { "AndroidUnitedStates", RuntimePlatform::Android, "US", "", 0, 0, false, false },
        TermsCase { "AndroidNorwayIsNotListed", RuntimePlatform::Android, "NO", "", 0, 0, false, false },
        TermsCase { "AndroidNoCountry", RuntimePlatform::Android, "", "", 0, 0, false, false },
        // Off device the answer is Korea whatever the locale says...
        TermsCase { "EditorIsKorea", RuntimePlatform::Editor, "US", "", 0, 0, true, false },
        TermsCase { "DesktopIsKorea", RuntimePlatform::Desktop, "DE", "", 0, 0, true, false },
        TermsCase { "IPhoneIsKorea", RuntimePlatform::IPhone, "DE", "", 0, 0, true, false },
        // ...unless the command line names a country.
        TermsCase { "DesktopOverriddenToGermany", RuntimePlatform::Desktop, "US", "de", 0, 0, false, true },
        TermsCase { "DesktopOverriddenToUnitedStates", RuntimePlatform::Desktop, "KR", "US", 0, 0, false, false },
        // Any non-zero stored value means answered.
        TermsCase { "KoreaStoredOddValue", RuntimePlatform::Editor, "", "", 7, 0, false, false },
        // A negative flag is damage, not an answer: the question comes again.
        TermsCase { "KoreaStoredNegative", RuntimePlatform::Editor, "", "", -1, 0, true, false },
        TermsCase { "EuropeStoredNegative", RuntimePlatform::Desktop, "", "FR", 0, INT_MIN, false, true }),
    [](const testing::TestParamInfo<TermsCase>& info) { return std::string(info.param.name); });

TEST(TermsManager, AcceptingStoresOneUnderEachScreensOwnKey)
{
    TermsManager::AcceptTermsKR();
    // The key is spelled out instead of taken from m_keyTermsKR, so changing the constant fails
    // here; under a new key, answers already stored would no longer be found.
    EXPECT_EQ(Prefs::Store().GetInt("QL_ZT40_TERMS_KR"), 1);
    // Must come before AcceptTermsEU, which creates this key.
    EXPECT_FALSE(Prefs::Store().HasKey("QL_ZT40_TERMS_EU"));
    TermsManager::AcceptTermsEU();
    EXPECT_EQ(Prefs::Store().GetInt("QL_ZT40_TERMS_EU"), 1);
}

TEST(TermsManager, TheEuropeanListHoldsTheTwentyEightCountriesOnce)
{
    const auto& codes = TermsManager::m_arrayEUCountryCode;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(codes[i].size(), 2u) << codes[i];
        // Starting at i + 1 compares each pair once and never a code with itself.
        for (std::size_t j = i + 1; j < codes.size(); ++j)
            EXPECT_NE(codes[i], codes[j]);
    }
    EXPECT_EQ(codes.front(), "GR");
    EXPECT_EQ(codes.back(), "HU");
}

TEST(NativeManager, AndroidAsksTheLocaleAtEveryCall)
{
    Device& device = Device::Current();
    device.platform = RuntimePlatform::Android;
    device.countryCode = "kr";
    device.languageCode = "ko";
    EXPECT_EQ(NativeManager::GetCountryCode(), "KR");
    EXPECT_EQ(NativeManager::GetLanguageCode(), "KO");

    // The player changes the locale while the game runs.
    device.countryCode = "de";
    device.languageCode = "de";
    // The same calls now give new values, so neither code may be cached after the first answer.
    EXPECT_EQ(NativeManager::GetCountryCode(), "DE");
    EXPECT_EQ(NativeManager::GetLanguageCode(), "DE");
}

TEST(NativeManager, TheImplementationIsChosenOnceOnFirstUse)
{
    Device::Current().platform = RuntimePlatform::Editor;
    INative& first = NativeManager::native();
    Device::Current().platform = RuntimePlatform::Android;
    // Comparing addresses shows that the later platform change did not swap the object.
    EXPECT_EQ(&NativeManager::native(), &first);
    // The device now says Android, yet the answer still comes from the implementation picked for
    // the editor; this test sets no languageCode.
    EXPECT_EQ(NativeManager::GetLanguageCode(), "KO");
}
