/*
 * Follows one rewarded ad unit through its states. Load and Show pass the unit's id to the SDK,
 * Loaded and LoadFailed take its answers, and they all go through ChangeState, which stores the
 * state before telling the subscribers.
 */
#include "ads/MediationReward.h"

#include "ads/IMediationSdk.h"
#include "ads/MediationManager.h"
#include "services/AnalyticsManager.h"

void MediationReward::Init(AdManager::REWARD_TYPE type, std::string id)
{
    m_type = type;
    m_id = std::move(id);
}

MediationReward::STATE MediationReward::GetState()
{
    if (m_state == STATE::LOAD_FAILED)
        Load();
    return m_state;
}

void MediationReward::ChangeState(STATE state)
{
    m_state = state;
    m_eventChangeState.Invoke(state);
}

void MediationReward::Load()
{
    if (m_state == STATE::LOADING)
        return;
    // The state changes before the request, so a Load called again by a subscriber, or while the
    // request is being made, returns at the check above.
    ChangeState(STATE::LOADING);
    m_manager.Sdk().LoadRewardedAd(m_id);
}

void MediationReward::Show()
{
    ChangeState(STATE::PLAY);
    m_manager.Sdk().ShowRewardedAd(m_id);
}

void MediationReward::Loaded()
{
    AnalyticsManager::Instance().LoadedAdsNetword(ADS_TYPE::REWARD, m_manager.Sdk().GetAdInfo(m_id).networkName);
    ChangeState(STATE::LOADED);
}

void MediationReward::LoadFailed()
{
    ChangeState(STATE::LOAD_FAILED);
    m_manager.RunAfterRetryDelay([this] { Load(); });
}

Subscription MediationReward::AddEventChangeState(std::function<void(STATE)> callback)
{
    return m_eventChangeState.Subscribe(std::move(callback));
}
