#include "services/LocalSchedule.h"

#include "platform/engine/Time.h"

#include <utility>

void LocalSchedule::After(double seconds, std::function<void()> action)
{
    m_pending.push_back({ Time::RealtimeSinceStartup() + seconds, Time::FrameCount(), std::move(action) });
}

void LocalSchedule::Pump()
{
    const double now = Time::RealtimeSinceStartup();
    const std::uint64_t frame = Time::FrameCount();
    // Take the due ones out first: an action may promise new answers or
    // clear the schedule while it runs.
    std::vector<std::function<void()>> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->frame < frame && it->due <= now + 1e-9) {
            due.push_back(std::move(it->action));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& action : due)
        action();
}
