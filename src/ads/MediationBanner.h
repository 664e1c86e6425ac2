#pragma once

#include "ads/AdManager.h"
#include "platform/base/Event.h"

#include <functional>
#include <string>

class MediationManager;

// One banner unit. It is created (loaded) once; a failure is not retried
// by a timer but by the next state query.
class MediationBanner {
public:
    using STATE = AdManager::BANNER_STATE;

    explicit MediationBanner(MediationManager& manager)
        : m_manager(manager)
    {
    }

    void Init(AdManager::BANNER_TYPE type, std::string id);
    // The state; a banner whose creation failed is created again first.
    STATE GetState();
    // Stores the state and tells the subscribers at once.
    void ChangeState(STATE state);
    // Asks the SDK for the banner at the bottom centre, unless it is on its way or there.
    void Create();
    void ShowBanner();
    void HideBanner();
    // The SDK's banner-loaded and load-failed events.
    void OnCreated();
    void OnCreateFailed();

    [[nodiscard]] Subscription AddChangeStateEvent(std::function<void(STATE)> callback);
    void RemoveChangeStateEvent(Subscription& subscription) { subscription.Reset(); }

    STATE m_state = STATE::NONE;
    AdManager::BANNER_TYPE m_type = AdManager::BANNER_TYPE::NORMAL;
    std::string m_id;
    Event<STATE> m_eventChangeState;

private:
    MediationManager& m_manager;
};
