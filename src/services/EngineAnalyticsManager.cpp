/*
 * Shapes each analytics call into an event name and a single key with its value, and passes them
 * to the engine analytics client through Send. The client is looked up on every call, so this
 * adapter holds no state.
 */
#include "services/EngineAnalyticsManager.h"

#include "services/ServiceClients.h"

namespace {

void Send(const std::string& name, IEngineAnalyticsClient::Parameters parameters)
{
    ServiceClients::Instance().EngineAnalytics().CustomEvent(name, parameters);
}

} // namespace

using AnalyticsText::D2;
using AnalyticsText::Name;
using AnalyticsText::ShowAds;

void EngineAnalyticsManager::ClickButton(CLICK_BUTTON type) { Send("Bottom Button", { { Name(type), 1LL } }); }

// Butterfly 3 reaching level 12 sends the key "03" with the number 12.
void EngineAnalyticsManager::LevelUpButterfly(int butterflyIndex, int lv)
{
    Send("Butterfly LevelUp", { { D2(butterflyIndex), static_cast<long long>(lv) } });
}

void EngineAnalyticsManager::ClickReceiveBlockCollectReward(int blockIndex, bool isShowAds)
{
    Send("Collect Block Reward", { { D2(blockIndex), std::string(ShowAds(isShowAds)) } });
}

void EngineAnalyticsManager::ClickReceiveAchieveReward(int achieveIndex, bool isShowAds)
{
    Send("Achievement Reward", { { D2(achieveIndex), std::string(ShowAds(isShowAds)) } });
}

// Uses the advertisement wording for the choice: continuing counts 1 under "Show Ads", declining
// counts 1 under "No Ads".
void EngineAnalyticsManager::ClickContinue(bool isContinue) { Send("Continue", { { ShowAds(isContinue), 1LL } }); }

void EngineAnalyticsManager::LoadedAdsNetword(ADS_TYPE type, const std::string& network)
{
    Send("Ads Loaded", { { Name(type), network } });
}
