/*
 * Passes analytics calls on to the adapters that Init creates and owns through m_listAnalytics.
 * Apart from Init, every method is the same loop over the IBaseAnalytics interface, so another
 * back end needs only one more push_back here. Events sent before Init are dropped, not kept for
 * later.
 */
#include "services/AnalyticsManager.h"

#include "services/EngineAnalyticsManager.h"
#include "services/EventTrackerManager.h"

void AnalyticsManager::Init()
{
    // Clearing destroys the old adapters before their replacements are created.
    m_listAnalytics.clear();
    m_listAnalytics.push_back(std::make_unique<EngineAnalyticsManager>());
    m_listAnalytics.push_back(std::make_unique<EventTrackerManager>());
    for (auto& analytics : m_listAnalytics)
        analytics->Init();
}

void AnalyticsManager::ClickButton(CLICK_BUTTON type)
{
    for (auto& analytics : m_listAnalytics)
        analytics->ClickButton(type);
}

void AnalyticsManager::LevelUpButterfly(int butterflyIndex, int lv)
{
    for (auto& analytics : m_listAnalytics)
        analytics->LevelUpButterfly(butterflyIndex, lv);
}

void AnalyticsManager::ClickReceiveBlockCollectReward(int blockIndex, bool isShowAds)
{
    for (auto& analytics : m_listAnalytics)
        analytics->ClickReceiveBlockCollectReward(blockIndex, isShowAds);
}

void AnalyticsManager::ClickReceiveAchieveReward(int achieveIndex, bool isShowAds)
{
    for (auto& analytics : m_listAnalytics)
        analytics->ClickReceiveAchieveReward(achieveIndex, isShowAds);
}

void AnalyticsManager::ClickContinue(bool isContinue)
{
    for (auto& analytics : m_listAnalytics)
        analytics->ClickContinue(isContinue);
}

// The network name travels unchanged; each adapter decides how to place it in its event.
void AnalyticsManager::LoadedAdsNetword(ADS_TYPE type, const std::string& network)
{
    for (auto& analytics : m_listAnalytics)
        analytics->LoadedAdsNetword(type, network);
}
