#pragma once

#include "ads/AdManager.h"
#include "platform/base/Event.h"

#include <functional>
#include <string>

class MediationManager;

// One interstitial unit: LOADING -> LOADED -> PLAY -> LOADING, with
// LOAD_FAILED as a detour that retries after 5 seconds.
class MediationInterstitial {
public:
    using STATE = AdManager::INTERSTITIAL_STATE;

    explicit MediationInterstitial(MediationManager& manager)
        : m_manager(manager)
    {
    }

    void Init(AdManager::INTERSTITIAL_TYPE type, std::string id);
    // The state; a unit whose load failed starts a new load first.
    STATE GetState();
    void ChangeState(STATE state);
    // Asks the SDK for an ad unless a load is already under way.
    void Load();
    void Show();
    // The SDK's loaded and load-failed events.
    void OnLoaded();
    void OnLoadFailed();

    [[nodiscard]] Subscription AddChangeStateEvent(std::function<void(STATE)> callback);
    void RemoveChangeStateEvent(Subscription& subscription) { subscription.Reset(); }

    STATE m_state = STATE::NONE;
    AdManager::INTERSTITIAL_TYPE m_type = AdManager::INTERSTITIAL_TYPE::NORMAL;
    std::string m_id;
    Event<STATE> m_eventChangeState;

private:
    MediationManager& m_manager;
};
