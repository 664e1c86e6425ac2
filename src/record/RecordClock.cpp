#include "record/RecordClock.h"

#include <chrono>

namespace {

// Taken during static initialisation, which is as close to the start of the
// process as the record can get without the engine.
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

} // namespace

double RecordClock::Now()
{
    RecordClock& clock = Instance();
    if (clock.m_source)
        return clock.m_source();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_processStart).count();
}

void RecordClock::SetSource(Source source) { Instance().m_source = std::move(source); }
