#pragma once

#include "platform/base/Context.h"

#include <memory>

class IMediationSdk;
class INativeAdSdk;

// The ad SDKs the adapters talk to. Each is the local ad network of the
// desktop build unless another was set before the ad manager starts: a
// phone build sets its SDK adapters here, tests set scripted fakes.
class AdNetworks {
public:
    static AdNetworks& Instance() { return Context::Current().Get<AdNetworks>(); }

    AdNetworks();
    ~AdNetworks();

    IMediationSdk& Mediation();
    INativeAdSdk& Native();
    void SetMediation(std::unique_ptr<IMediationSdk> sdk);
    void SetNative(std::unique_ptr<INativeAdSdk> sdk);

    // Both SDKs deliver what is due; the ad manager calls this every frame.
    void Pump();

private:
    std::unique_ptr<IMediationSdk> m_mediation;
    std::unique_ptr<INativeAdSdk> m_native;
};
