/*
 * Hands out the service clients, creating the local one on the first request if none was set. Set
 * a replacement before anyone asks: a later one destroys the client in use, and references already
 * handed out would dangle.
 */
#include "services/ServiceClients.h"

#include "services/LocalAnalyticsClients.h"
#include "services/LocalGameServicesClient.h"

IEventTrackerClient& ServiceClients::EventTracker()
{
    if (!m_eventTracker)
        m_eventTracker = std::make_unique<LocalEventTrackerClient>();
    return *m_eventTracker;
}

IEngineAnalyticsClient& ServiceClients::EngineAnalytics()
{
    if (!m_engineAnalytics)
        m_engineAnalytics = std::make_unique<LocalEngineAnalyticsClient>();
    return *m_engineAnalytics;
}

IAppAnalyticsClient& ServiceClients::AppAnalytics()
{
    if (!m_appAnalytics)
        m_appAnalytics = std::make_unique<LocalAppAnalyticsClient>();
    return *m_appAnalytics;
}

IGameServicesClient& ServiceClients::GameServices()
{
    if (!m_gameServices)
        m_gameServices = std::make_unique<LocalGameServicesClient>();
    return *m_gameServices;
}
