#pragma once

#include "platform/base/Context.h"
#include "services/IAppAnalyticsClient.h"
#include "services/IEngineAnalyticsClient.h"
#include "services/IEventTrackerClient.h"
#include "services/IGameServicesClient.h"

#include <memory>

// The outside clients the platform services talk to. Each is the local one
// of the desktop build unless another was set first: a phone build sets its
// SDK adapters here before the services start, tests set recording fakes.
class ServiceClients {
public:
    static ServiceClients& Instance() { return Context::Current().Get<ServiceClients>(); }

    IEventTrackerClient& EventTracker();
    IEngineAnalyticsClient& EngineAnalytics();
    IAppAnalyticsClient& AppAnalytics();
    IGameServicesClient& GameServices();

    void SetEventTracker(std::unique_ptr<IEventTrackerClient> client) { m_eventTracker = std::move(client); }
    void SetEngineAnalytics(std::unique_ptr<IEngineAnalyticsClient> client) { m_engineAnalytics = std::move(client); }
    void SetAppAnalytics(std::unique_ptr<IAppAnalyticsClient> client) { m_appAnalytics = std::move(client); }
    void SetGameServices(std::unique_ptr<IGameServicesClient> client) { m_gameServices = std::move(client); }

private:
    std::unique_ptr<IEventTrackerClient> m_eventTracker;
    std::unique_ptr<IEngineAnalyticsClient> m_engineAnalytics;
    std::unique_ptr<IAppAnalyticsClient> m_appAnalytics;
    std::unique_ptr<IGameServicesClient> m_gameServices;
};
