#pragma once

#include "ads/NativeAdData.h"
#include "platform/base/Event.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class MediationManager;
class NativeAdManager;
class Node;

// The one door through which the screens reach advertising: the banner,
// interstitials with open/close callbacks, rewarded ads with open/close/
// rewarded callbacks, and the state of each unit. The game's callbacks never
// run inside an SDK event: they are queued and run on the next frame. The
// music is silenced while a full-screen ad is on screen.
class AdManager : public Component {
public:
    enum class BANNER_TYPE : std::int32_t { NORMAL = 0, MAX = 1 };
    enum class BANNER_STATE : std::int32_t { NONE = 0, INIT = 1, CREATING = 2, CREATED = 3, CREATE_FAILED = 4 };
    enum class INTERSTITIAL_TYPE : std::int32_t { NORMAL = 0, MAX = 1 };
    enum class INTERSTITIAL_STATE : std::int32_t { NONE = 0, INIT = 1, PLAY = 2, LOADING = 3, LOADED = 4, LOAD_FAILED = 5 };
    enum class REWARD_TYPE : std::int32_t { NORMAL = 0, MAX = 1 };
    enum class REWARD_STATE : std::int32_t { NONE = 0, INIT = 1, PLAY = 2, LOADING = 3, LOADED = 4, LOAD_FAILED = 5 };
    enum class NATIVE_TYPE : std::int32_t { NORMAL = 0, MAX = 1 };
    enum class NATIVE_STATE : std::int32_t { NONE = 0, INIT = 1, LOADING = 2, LOAD_SUCCESS = 3, LOAD_FAIL = 4, LOAD_COMPLETE = 5 };

    using Callback = std::function<void()>;

    AdManager();
    ~AdManager() override;

    // The scene's ad manager, or a new object "AdManager" carrying one. Its
    // object survives scene changes.
    static AdManager* Instance();

    // Creates and starts both SDK adapters; called once, at start-up.
    void Init();
    bool IsInitialized() const { return m_mediationManager != nullptr; }

    // Runs the callback on the next frame.
    void AddCallbackEvent(Callback callback);
    // Runs the callback after a number of seconds of game time.
    void CallbackWaitAction(float seconds, Callback callback);

    // Shows the banner only when it is ready now; nothing shows it later.
    void ShowBanner(BANNER_TYPE type);
    void HideBanner(BANNER_TYPE type);
    // A banner that failed is created again by this query.
    BANNER_STATE GetBannerState(BANNER_TYPE type);
    // Shows a loaded interstitial. Without one it asks for a load and runs
    // onOpen and then onClose before returning, so the caller never waits.
    void ShowInterstitial(INTERSTITIAL_TYPE type, Callback onOpen, Callback onClose);
    // A unit that failed to load starts a new load through this query.
    INTERSTITIAL_STATE GetInsterstitialState(INTERSTITIAL_TYPE type);
    // Shows the rewarded ad; callers check for LOADED first.
    void ShowReward(REWARD_TYPE type, Callback onOpen, Callback onClose, Callback onRewarded);
    REWARD_STATE GetRewardState(REWARD_TYPE type);

    NativeAdData GetNativeAdData(NATIVE_TYPE type) const;
    void ReloadNative(NATIVE_TYPE type);
    void SetNativeObjects(Node* objIcon, const std::vector<Node*>& listImageObjs, Node* objAdChoice,
        Node* objHeadline, Node* objBody, NATIVE_TYPE type);

    // State-change subscriptions of one unit; the token unsubscribes.
    [[nodiscard]] Subscription AddChangeBannerStateEvent(std::function<void(BANNER_STATE)> callback, BANNER_TYPE type);
    void RemoveChangeBannerStateEvent(Subscription& subscription) { subscription.Reset(); }
    [[nodiscard]] Subscription AddChangeInterstitialStateEvent(std::function<void(INTERSTITIAL_STATE)> callback, INTERSTITIAL_TYPE type);
    void RemoveChangeInterstitialStateEvent(Subscription& subscription) { subscription.Reset(); }
    [[nodiscard]] Subscription AddEventChangeRewardState(std::function<void(REWARD_STATE)> callback, REWARD_TYPE type);
    void RemoveEventChangeRewardState(Subscription& subscription) { subscription.Reset(); }

    // What the adapters call when the SDKs report.
    void CallbackInterstitialOpen();
    void CallbackInterstitialClose();
    void CallbackRewardOpen();
    void CallbackRewardClose();
    void CallbackRewardComplete();
    void CallBackNativeLoaded(NATIVE_TYPE type);
    void SetNativeData(NATIVE_TYPE type);

    void Awake() override;
    // Lets the SDKs deliver their events on the main thread.
    void Update() override;

    std::deque<Callback> m_queueCallbacks;
    Callback m_actionInterstitialOpen;
    Callback m_actionInterstitialClose;
    Callback m_actionRewardOpen;
    Callback m_actionRewardClose;
    Callback m_actionRewardComplete;
    std::vector<NativeAdData> m_arrayNativeData;
    std::unique_ptr<MediationManager> m_mediationManager;
    std::unique_ptr<NativeAdManager> m_nativeAdManager;

private:
    Routine CallbackEvent();
    Routine WaitAction(float seconds, Callback callback);
    void InitNativeData();
    bool CheckInitialized(const char* operation) const;
};

// Declared names, for the diagnostic lines.
const char* ToString(AdManager::BANNER_TYPE type);
const char* ToString(AdManager::INTERSTITIAL_TYPE type);
const char* ToString(AdManager::REWARD_TYPE type);
const char* ToString(AdManager::NATIVE_TYPE type);
