/*
 * Joins the event's category and its details with colons into one id and hands it to the event
 * tracker client. The values are part of the id itself, so each different combination is an event
 * of its own.
 */
#include "services/EventTrackerManager.h"

#include "services/ServiceClients.h"

namespace {

void Send(const std::string& eventId) { ServiceClients::Instance().EventTracker().AddDesignEvent(eventId); }

} // namespace

using AnalyticsText::D2;
using AnalyticsText::Name;
using AnalyticsText::ShowAds;

// The tracker client has to be started; AnalyticsManager::Init does this when it builds its list.
void EventTrackerManager::Init() { ServiceClients::Instance().EventTracker().Initialize(); }

void EventTrackerManager::ClickButton(CLICK_BUTTON type) { Send("Bottom Button:" + Name(type)); }

// Butterfly 3 at level 12 becomes "Butterfly LevelUp:03:12".
void EventTrackerManager::LevelUpButterfly(int butterflyIndex, int lv)
{
    Send("Butterfly LevelUp:" + D2(butterflyIndex) + ":" + D2(lv));
}

void EventTrackerManager::ClickReceiveBlockCollectReward(int blockIndex, bool isShowAds)
{
    Send("Collect Block Reward:" + D2(blockIndex) + ":" + ShowAds(isShowAds));
}

void EventTrackerManager::ClickReceiveAchieveReward(int achieveIndex, bool isShowAds)
{
    Send("Achievement Reward:" + D2(achieveIndex) + ":" + ShowAds(isShowAds));
}

// The std::string comes first because two C strings cannot be joined with +.
void EventTrackerManager::ClickContinue(bool isContinue) { Send(std::string("Continue:") + ShowAds(isContinue)); }

void EventTrackerManager::LoadedAdsNetword(ADS_TYPE type, const std::string& network)
{
    Send("AD:Loaded:" + Name(type) + ":" + network);
}
