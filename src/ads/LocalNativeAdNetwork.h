#pragma once

#include "ads/INativeAdSdk.h"
#include "ads/LocalAdConfig.h"
#include "services/LocalSchedule.h"

#include <memory>
#include <vector>

// The native-ad SDK of the desktop build. It starts on the next frame and
// answers each load after the local network's delay: with a small test ad
// made of shipped sprites, or with "No fill" when loads are set not to fill.
class LocalNativeAdNetwork : public INativeAdSdk {
public:
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    void SetiOSAppPauseOnBackground(bool) override {}
    std::unique_ptr<INativeAdLoaderSdk> CreateAdLoader(const std::string& adUnitId, INativeAdLoaderSdk::AdKind kind) override;
    void Pump() override;

    void SetFill(LocalAdConfig::Fill fill) { m_config->fill = fill; }
    const LocalAdConfig& Config() const { return *m_config; }

private:
    // Shared with the loaders, which may outlive the network.
    std::shared_ptr<LocalAdConfig> m_config = std::make_shared<LocalAdConfig>();
    LocalSchedule m_schedule;
    // Each loader owns its pending answers, so a loader that goes away
    // takes them with it; the network only pumps the ones still alive.
    std::vector<std::weak_ptr<LocalSchedule>> m_loaderSchedules;
};

// One loaded local test ad.
class LocalNativeAd : public INativeAd {
public:
    const Sprite* GetIconTexture() const override;
    std::vector<const Sprite*> GetImageTextures() const override;
    const Sprite* GetAdChoicesLogoTexture() const override;
    std::string GetHeadlineText() const override { return "Local test ad"; }
    std::string GetBodyText() const override { return "A native ad from the local ad network."; }
    std::string GetCallToActionText() const override { return "Install"; }
    bool RegisterIconImageGameObject(Node* node) override { return Register(node); }
    int RegisterImageGameObjects(const std::vector<Node*>& nodes) override;
    bool RegisterAdChoicesLogoGameObject(Node* node) override { return Register(node); }
    bool RegisterHeadlineTextGameObject(Node* node) override { return Register(node); }
    bool RegisterAdvertiserTextGameObject(Node* node) override { return Register(node); }
    void Destroy() override { m_registered.clear(); m_destroyed = true; }

    std::size_t RegisteredCount() const { return m_registered.size(); }
    bool IsDestroyed() const { return m_destroyed; }

private:
    bool Register(Node* node);

    std::vector<Node*> m_registered;
    bool m_destroyed = false;
};
