#pragma once

#include "ads/AdManager.h"
#include "platform/base/Event.h"

#include <functional>
#include <string>

class MediationManager;

// One rewarded unit: LOADING -> LOADED -> PLAY -> LOADING, with
// LOAD_FAILED as a detour that retries after 5 seconds.
class MediationReward {
public:
    using STATE = AdManager::REWARD_STATE;

    explicit MediationReward(MediationManager& manager)
        : m_manager(manager)
    {
    }

    void Init(AdManager::REWARD_TYPE type, std::string id);
    // The state; a unit whose load failed starts a new load first.
    STATE GetState();
    void ChangeState(STATE state);
    // Asks the SDK for an ad unless a load is already under way.
    void Load();
    void Show();
    // The SDK's loaded and load-failed events.
    void Loaded();
    void LoadFailed();

    [[nodiscard]] Subscription AddEventChangeState(std::function<void(STATE)> callback);
    void RemoveEventChangeState(Subscription& subscription) { subscription.Reset(); }

    STATE m_state = STATE::NONE;
    AdManager::REWARD_TYPE m_type = AdManager::REWARD_TYPE::NORMAL;
    std::string m_id;
    Event<STATE> m_eventChangeState;

private:
    MediationManager& m_manager;
};
