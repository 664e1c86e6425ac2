/*
 * Adds each report to the flag, problem list and message already held, so a second report extends
 * the first, then asks the device to quit.
 */
#include "game/StartupFailure.h"

#include "platform/base/Device.h"
#include "platform/base/Log.h"

void StartupFailure::Report(const std::string& summary, const std::vector<std::string>& problems)
{
    m_failed = true;
    m_problems.insert(m_problems.end(), problems.begin(), problems.end());
    m_message += summary + "\n";
    Log::Error(summary);
    for (const std::string& problem : problems) {
        m_message += "  " + problem + "\n";
        Log::Error("  " + problem);
    }
    Device::Current().Quit();
}
