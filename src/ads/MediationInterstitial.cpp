/*
 * Drives one interstitial unit through loading, showing and loading again, with the manager
 * passing in the SDK's load results. A failed load is retried after a delay or at the next state
 * query, whichever comes first.
 */
#include "ads/MediationInterstitial.h"

#include "ads/IMediationSdk.h"
#include "ads/MediationManager.h"
#include "services/AnalyticsManager.h"

void MediationInterstitial::Init(AdManager::INTERSTITIAL_TYPE type, std::string id)
{
    m_type = type;
    m_id = std::move(id);
}

MediationInterstitial::STATE MediationInterstitial::GetState()
{
    if (m_state == STATE::LOAD_FAILED)
        Load();
    return m_state;
}

void MediationInterstitial::ChangeState(STATE state)
{
    m_state = state;
    m_eventChangeState.Invoke(state);
}

void MediationInterstitial::Load()
{
    // This makes the second of two retries for the same failure do nothing while the first is
    // still loading.
    if (m_state == STATE::LOADING)
        return;
    ChangeState(STATE::LOADING);
    m_manager.Sdk().LoadInterstitial(m_id);
}

void MediationInterstitial::Show()
{
    ChangeState(STATE::PLAY);
    m_manager.Sdk().ShowInterstitial(m_id);
}

void MediationInterstitial::OnLoaded()
{
    AnalyticsManager::Instance().LoadedAdsNetword(ADS_TYPE::INTERSTITIAL, m_manager.Sdk().GetAdInfo(m_id).networkName);
    ChangeState(STATE::LOADED);
}

void MediationInterstitial::OnLoadFailed()
{
    // LOAD_FAILED has to be stored before any retry, because Load returns early while the state is
    // LOADING.
    ChangeState(STATE::LOAD_FAILED);
    m_manager.RunAfterRetryDelay([this] { Load(); });
}

Subscription MediationInterstitial::AddChangeStateEvent(std::function<void(STATE)> callback)
{
    return m_eventChangeState.Subscribe(std::move(callback));
}
