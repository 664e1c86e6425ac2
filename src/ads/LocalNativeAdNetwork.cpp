/*
 * Serves native ads from shipped sprites, with answers delayed by the same settings as the other
 * local ads. Each loader queues its answers on a schedule of its own, and the network's Pump runs
 * its own schedule first and then those of the loaders still alive. The configuration is shared,
 * so loaders see what Initialize reads even if they were created before it.
 */
#include "ads/LocalNativeAdNetwork.h"

#include "platform/base/Resources.h"

namespace {

// Shipped sprites stand in for the ad's pictures; without the generated
// art (a bare test run) the parts are simply empty.
const Sprite* Picture(std::string_view path)
{
    return Resources::FindFile(path, { ".png" }) ? Resources::GetSprite(path) : nullptr;
}

class LocalNativeAdLoader : public INativeAdLoaderSdk {
public:
    LocalNativeAdLoader(std::shared_ptr<const LocalAdConfig> config, std::shared_ptr<LocalSchedule> schedule)
        : m_config(std::move(config))
        , m_schedule(std::move(schedule))
    {
    }

    void LoadAd() override
    {
        // The queued answer uses this loader, which is why it sits in the loader's own schedule:
        // the network holds that schedule only weakly, so it normally goes away with the loader.
        m_schedule->After(m_config->loadDelaySeconds, [this] {
            // Only NoFill fails a native load; under Fail the ad still arrives. The mode is read
            // when the answer is due.
            if (m_config->fill == LocalAdConfig::Fill::NoFill)
                OnAdFailedToLoad.Invoke("No fill");
            else
                OnNativeAdLoaded.Invoke(std::make_shared<LocalNativeAd>());
        });
    }

private:
    std::shared_ptr<const LocalAdConfig> m_config;
    std::shared_ptr<LocalSchedule> m_schedule;
};

} // namespace

void LocalNativeAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete)
{
    *m_config = LocalAdConfig::Load();
    // Queued so that the completion never runs inside Initialize; an empty one is allowed.
    m_schedule.After(0.0, [onComplete = std::move(onComplete)] {
        if (onComplete)
            onComplete(InitializationStatus { true });
    });
}

std::unique_ptr<INativeAdLoaderSdk> LocalNativeAdNetwork::CreateAdLoader(const std::string&, INativeAdLoaderSdk::AdKind)
{
    auto schedule = std::make_shared<LocalSchedule>();
    m_loaderSchedules.push_back(schedule);
    return std::make_unique<LocalNativeAdLoader>(m_config, std::move(schedule));
}

void LocalNativeAdNetwork::Pump()
{
    m_schedule.Pump();
    std::erase_if(m_loaderSchedules, [](const std::weak_ptr<LocalSchedule>& s) { return s.expired(); });
    // Copied first: a loader's answer may create another loader.
    const std::vector<std::weak_ptr<LocalSchedule>> schedules = m_loaderSchedules;
    // The lock fails for a loader destroyed earlier in this round, which is then skipped.
    for (const auto& weak : schedules)
        if (auto schedule = weak.lock())
            schedule->Pump();
}

const Sprite* LocalNativeAd::GetIconTexture() const { return Picture("Sprites/UI/Buttons/video"); }

std::vector<const Sprite*> LocalNativeAd::GetImageTextures() const
{
    if (const Sprite* image = Picture("Sprites/UI/coin_pile"))
        return { image };
    return {};
}

const Sprite* LocalNativeAd::GetAdChoicesLogoTexture() const { return Picture("Sprites/Icons/check"); }

int LocalNativeAd::RegisterImageGameObjects(const std::vector<Node*>& nodes)
{
    // Counts the nodes accepted: three nodes with one null among them give 2.
    int count = 0;
    for (Node* node : nodes)
        count += Register(node) ? 1 : 0;
    return count;
}

bool LocalNativeAd::Register(Node* node)
{
    // Once the ad is destroyed, further nodes are refused.
    if (!node || m_destroyed)
        return false;
    m_registered.push_back(node);
    return true;
}
