#pragma once

#include "platform/base/Context.h"
#include "services/IBaseAnalytics.h"

#include <memory>
#include <vector>

// The analytics fan-out: every call goes on to each back-end adapter in
// list order (the engine's analytics service first, the event tracker
// second). Before Init the list is empty and nothing is sent.
class AnalyticsManager : public IBaseAnalytics {
public:
    using CLICK_BUTTON = ::CLICK_BUTTON;
    using ADS_TYPE = ::ADS_TYPE;

    static AnalyticsManager& Instance() { return Context::Current().Get<AnalyticsManager>(); }

    // Replaces the adapters with new ones and starts each of them, so a
    // second Init never leaves two adapters of a kind sending the same event.
    void Init() override;
    void ClickButton(CLICK_BUTTON type) override;
    void LevelUpButterfly(int butterflyIndex, int lv) override;
    void ClickReceiveBlockCollectReward(int blockIndex, bool isShowAds) override;
    void ClickReceiveAchieveReward(int achieveIndex, bool isShowAds) override;
    void ClickContinue(bool isContinue) override;
    void LoadedAdsNetword(ADS_TYPE type, const std::string& network) override;

    std::vector<std::unique_ptr<IBaseAnalytics>> m_listAnalytics;
};
