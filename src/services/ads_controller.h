#pragma once
// The advert service: interstitials at chosen occasions (by the designers' rules) and the
// rewarded videos. There is no ad network in this build; its local stand-in is our own house
// advert (HouseAdvert), shown full screen with a countdown, which reports Finished, Skipped or
// Failed as a network would. Results are queued and handed out in the next frame, on the main
// thread, as a network's callbacks from its own thread would be.
#include "services/rewarded_ads.h"

#include "engine/assets/config_reader.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class TemplateContext;
}
class HouseAdvert;

class AdsController final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AdsController";

    enum class AdsEvent { Lose = 0, Win = 1, EndBattleRoyale = 2, Shop = 3, AfterFakeLoading = 4, ContinueInResultWindow = 5, ToMenu = 6 };
    struct Rule {
        AdsEvent adsEvent = AdsEvent::Lose;
        /// How many first occurrences never show.
        std::int32_t skip = 0;
        /// Shows on every rate-th counted occurrence; 0 or less never.
        std::int32_t rate = 1;
        /// Seconds of game time before the advert shows.
        float delay = 0.0f;
        void Read(engine::ConfigReader& r);
    };
    /// What the stand-in network does (--ads): plays the house advert; is switched off (no
    /// interstitials, no video available); fails every video; or has every video closed early.
    enum class Network { House, Off, Fail, Skip };
    static inline Network network = Network::House;

    /// The live service, found in the scene; nullptr when there is none.
    static AdsController* Instance();

    bool isEnabled = true;
    std::vector<Rule> rules;
    engine::Ref<HouseAdvert> houseAdvert;

    engine::Event<> OnInterstitialShowBeginned;
    engine::Event<> OnInterstitialShowResolved;
    /// Plays a rewarded video and reports its result later; false when none can be played.
    std::function<bool(RewardedAds::Callback)> RewardAdsOperator;

    /// Counts an occasion and shows an interstitial when its rule says so.
    void ShowEvent(AdsEvent adsEvent);
    /// Banner and interstitials off for the rest of the run.
    void RemoveAds() { isEnabled = false; }
    bool IsInterstitialShowing() const { return m_interstitialShowing; }
    /// How many interstitials were shown in this run (the runner reports it).
    int interstitialsShown() const { return m_interstitialsShown; }

    /// Whether the n-th occurrence (from 1) of an occasion shows under `rule`.
    static bool RuleShows(const Rule& rule, std::int32_t occurrence);

    /// Hands `work` to the main thread's next frame; safe from any thread.
    void Post(std::function<void()> work);
    /// A short line over everything (a failed or skipped video says so).
    void ShowNotice(const std::string& text);

    void Awake() override;
    void Update() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    bool PlayRewarded(RewardedAds::Callback callback);
    void ShowInterstitial();

    std::vector<std::int32_t> m_counters;
    std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_queue;
    bool m_interstitialShowing = false;
    int m_interstitialsShown = 0;
    float m_pendingDelay = -1.0f;
};

/// "house", "off", "fail", "skip"; false for anything else.
bool ParseAdsNetwork(const std::string& name, AdsController::Network& out);
