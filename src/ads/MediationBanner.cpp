/*
 * Tracks one banner unit from request to result: Create moves it to CREATING, and the SDK's answer
 * arrives through OnCreated or OnCreateFailed. Each change after that goes through ChangeState,
 * which informs the subscribers.
 */
#include "ads/MediationBanner.h"

#include "ads/IMediationSdk.h"
#include "ads/MediationManager.h"
#include "services/AnalyticsManager.h"

void MediationBanner::Init(AdManager::BANNER_TYPE type, std::string id)
{
    m_type = type;
    m_id = std::move(id);
}

MediationBanner::STATE MediationBanner::GetState()
{
    // This getter can therefore notify subscribers: Create leaves CREATE_FAILED before the state
    // is returned.
    if (m_state == STATE::CREATE_FAILED)
        Create();
    return m_state;
}

void MediationBanner::ChangeState(STATE state)
{
    m_state = state;
    m_eventChangeState.Invoke(state);
}

void MediationBanner::Create()
{
    if (m_state == STATE::CREATING || m_state == STATE::CREATED)
        return;
    // The state is set before the SDK call, so an answer given during the call is not overwritten
    // by CREATING.
    ChangeState(STATE::CREATING);
    m_manager.Sdk().CreateBanner(m_id, IMediationSdk::BannerPosition::BottomCenter);
}

void MediationBanner::ShowBanner() { m_manager.Sdk().ShowBanner(m_id); }

void MediationBanner::HideBanner() { m_manager.Sdk().HideBanner(m_id); }

void MediationBanner::OnCreated()
{
    AnalyticsManager::Instance().LoadedAdsNetword(ADS_TYPE::BANNER, m_manager.Sdk().GetAdInfo(m_id).networkName);
    ChangeState(STATE::CREATED);
}

// NOTE: no timer retries a banner; the next state query does.
void MediationBanner::OnCreateFailed() { ChangeState(STATE::CREATE_FAILED); }

Subscription MediationBanner::AddChangeStateEvent(std::function<void(STATE)> callback)
{
    return m_eventChangeState.Subscribe(std::move(callback));
}
