#include "platform/base/Context.h"

#include "platform/base/Device.h"
#include "platform/base/MemoryPrefs.h"

namespace {

std::unique_ptr<Context>& CurrentSlot()
{
    static std::unique_ptr<Context> current;
    return current;
}

} // namespace

Context::Context()
    : m_device(std::make_unique<Device>())
    , m_prefs(std::make_unique<MemoryPrefs>())
{
}

Context::~Context()
{
    // Last created first: a later singleton may use an earlier one while it
    // shuts down, never the other way round.
    while (!m_singletons.empty())
        m_singletons.pop_back();
}

Context& Context::Current()
{
    auto& slot = CurrentSlot();
    if (!slot)
        slot = std::make_unique<Context>();
    return *slot;
}

Context& Context::Reset()
{
    auto& slot = CurrentSlot();
    slot.reset();
    slot = std::make_unique<Context>();
    return *slot;
}

void Context::SetDevice(std::unique_ptr<Device> device) { m_device = std::move(device); }
void Context::SetPrefs(std::unique_ptr<Prefs> prefs) { m_prefs = std::move(prefs); }

Device& Device::Current() { return Context::Current().GetDevice(); }
Prefs& Prefs::Store() { return Context::Current().GetPrefs(); }
