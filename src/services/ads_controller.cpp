/*
 * Decides when adverts play and brings their results back to the game. ShowEvent counts an
 * occasion and lets its rule choose whether an interstitial comes, at once or after a delay;
 * rewarded videos arrive from RewardedAds through the operator that Awake installs. The house
 * advert plays both kinds, and its results are queued by Post and run in Update. Awake has to come
 * before occasions and offers, as it sizes the counters and sets that operator.
 */
#include "services/ads_controller.h"

#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "localisation/k_localization_manager.h"
#include "services/house_advert.h"

#include <fmt/format.h>

namespace {

// Both the limit for occasions in rules and the number of counters. Occasions run from 0 to 6; a
// higher one would have its rule refused and would get no counter.
constexpr int kAdsEventCount = 7;

engine::Ref<AdsController>& Cached() {
    static engine::Ref<AdsController> cached;
    return cached;
}

}  // namespace

void AdsController::Rule::Read(engine::ConfigReader& r) {
    r.Required("adsEvent", adsEvent);
    if (static_cast<int>(adsEvent) < 0 || static_cast<int>(adsEvent) >= kAdsEventCount)
        r.Fail(r.FieldPath("adsEvent"), fmt::format("{} is no advert occasion (0 to {})", static_cast<int>(adsEvent), kAdsEventCount - 1));
    r.Field("skip", skip);
    r.Field("rate", rate);
    r.Field("delay", delay, 0.0f, 600.0f);
}

// An unknown name returns false and leaves out unchanged.
bool ParseAdsNetwork(const std::string& name, AdsController::Network& out) {
    if (name == "house") out = AdsController::Network::House;
    else if (name == "off") out = AdsController::Network::Off;
    else if (name == "fail") out = AdsController::Network::Fail;
    else if (name == "skip") out = AdsController::Network::Skip;
    else return false;
    return true;
}

AdsController* AdsController::Instance() {
    engine::Ref<AdsController>& cached = Cached();
    // A controller about to be destroyed is not handed out; the scene is searched again. An empty
    // result is not kept as an answer either, so the next call searches anew.
    if (AdsController* live = cached.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    cached = engine::Ref<AdsController>(scene ? scene->FindObjectOfType<AdsController>() : nullptr);
    return cached.Get();
}

bool AdsController::RuleShows(const Rule& rule, std::int32_t occurrence) {
    // Occurrences up to skip never show, then each rate-th one does: skip 2 and rate 3 show the
    // 5th, 8th and 11th. The rate is tested before the modulo, so 0 means never and not a division
    // by zero.
    const std::int32_t n = occurrence - rule.skip;
    return n > 0 && rule.rate > 0 && n % rule.rate == 0;
}

void AdsController::Awake() {
    m_counters.assign(kAdsEventCount, 0);
    if (network == Network::Off) isEnabled = false;
    engine::Ref<AdsController> self(this);
    // Holds a handle, not a bare pointer: once the handle is empty, the offer is answered with
    // false.
    RewardAdsOperator = [self](RewardedAds::Callback callback) { return self && self->PlayRewarded(std::move(callback)); };
}

// Returning false tells the caller that no video plays; ShowRewardedVideo then reports Failed
// itself. isEnabled is not consulted, since it governs only the interstitials of ShowEvent.
bool AdsController::PlayRewarded(RewardedAds::Callback callback) {
    HouseAdvert* advert = houseAdvert.Get();
    // No network, or nothing loaded: no video can be played.
    if (network == Network::Off || !advert) return false;
    const HouseAdvert::Ending ending = network == Network::Fail   ? HouseAdvert::Ending::Fail
                                       : network == Network::Skip ? HouseAdvert::Ending::SkipEarly
                                                                  : HouseAdvert::Ending::Watch;
    engine::Ref<AdsController> self(this);
    return advert->Play(true, ending, [self, callback](RewardedAds::Result result) {
        // Delivered like a network's callback: queued, then run in the next frame.
        if (AdsController* ads = self.Get()) ads->Post([callback, result] { if (callback) callback(result); });
    });
}

void AdsController::ShowEvent(AdsEvent adsEvent) {
    const int index = static_cast<int>(adsEvent);
    const Rule* rule = nullptr;
    for (const Rule& candidate : rules)
        if (candidate.adsEvent == adsEvent) rule = &candidate;
    if (!rule) {
        engine::Log::Error("ADS: no rule for the occasion {}", index);
        return;
    }
    if (index < 0 || index >= static_cast<int>(m_counters.size())) return;
    // Counted before isEnabled is looked at, so occasions add up while adverts are off too.
    const std::int32_t occurrence = ++m_counters[static_cast<std::size_t>(index)];
    // An occasion the rule passes over raises no event, unlike one met with adverts off, which is
    // resolved.
    if (!RuleShows(*rule, occurrence)) return;
    if (!isEnabled) {
        // Adverts off: the occasion resolves at once, as if the advert had been closed.
        OnInterstitialShowResolved.Invoke();
        return;
    }
    // There is a single countdown, so a new delay replaces one still running.
    if (rule->delay > 0.0f)
        m_pendingDelay = rule->delay;
    else
        ShowInterstitial();
}

void AdsController::ShowInterstitial() {
    HouseAdvert* advert = houseAdvert.Get();
    const HouseAdvert::Ending ending = network == Network::Fail ? HouseAdvert::Ending::Fail : HouseAdvert::Ending::Watch;
    engine::Ref<AdsController> self(this);
    if (!advert || !advert->Play(false, ending, [self](RewardedAds::Result) {
            if (AdsController* ads = self.Get())
                ads->Post([self] {
                    if (AdsController* live = self.Get()) {
                        live->m_interstitialShowing = false;
                        live->OnInterstitialShowResolved.Invoke();
                    }
                });
        })) {
        // An advert that cannot start resolves at once, so listeners waiting for the end are not
        // left hanging.
        OnInterstitialShowResolved.Invoke();
        return;
    }
    ++m_interstitialsShown;
    // The advert's result goes through the queue, so the reset to false runs after this line even
    // if the advert ends inside Play.
    m_interstitialShowing = true;
    OnInterstitialShowBeginned.Invoke();
}

// The lock allows work to be queued from another thread; it still runs in Update.
void AdsController::Post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(std::move(work));
}

void AdsController::ShowNotice(const std::string& text) {
    if (HouseAdvert* advert = houseAdvert.Get()) advert->ShowNotice(text);
}

void AdsController::Update() {
    // A negative value means that no delay is pending. With 0.5 s left and frames of 0.2 s the
    // countdown goes 0.3, 0.1, -0.1; the third frame shows the advert and leaves the countdown
    // switched off.
    if (m_pendingDelay >= 0.0f && (m_pendingDelay -= engine::Time::deltaTime()) < 0.0f) ShowInterstitial();
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // Taken out under the lock and run after its release, so an item may call Post without a
        // deadlock. What it posts waits for the next Update.
        work.swap(m_queue);
    }
    for (auto& item : work) item();
}

void AdsController::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    r.Field("isEnabled", isEnabled);
    r.Field("rules", rules);
    // Compares each pair once. An occasion may have one rule only, because ShowEvent keeps the
    // last match and would ignore an earlier one.
    for (std::size_t i = 0; i < rules.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (rules[i].adsEvent == rules[j].adsEvent)
                r.Fail(r.FieldPath("rules"), fmt::format("two rules for the occasion {}", static_cast<int>(rules[i].adsEvent)));
    ctx.Reference(r, "houseAdvert", houseAdvert);
}

// ---- rewarded offers ----------------------------------------------------------------------

void RewardedAds::ShowRewardedVideo(Callback onAnyResult, std::function<void()> onSuccess) {
    // One request at a time: until the first has its result, another is dropped without any
    // callback.
    if (s_videoIsRequested) return;
    s_videoIsRequested = true;
    Callback result = [onAnyResult, onSuccess](Result outcome) {
        // Cleared before the callbacks, so that they can request another video themselves.
        s_videoIsRequested = false;
        if (onAnyResult) onAnyResult(outcome);
        AdsController* ads = AdsController::Instance();
        const char* key = outcome == Result::Failed ? msgError : outcome == Result::Skipped ? msgSkipped : nullptr;
        if (key && *key && ads) ads->ShowNotice(KTools::KLocalizationManager::Instance().GetLocalText(key));
        // Runs last, after onAnyResult, and only for a video watched to its end.
        if (outcome == Result::Finished && onSuccess) onSuccess();
    };
    AdsController* ads = AdsController::Instance();
    // If no video starts, the result is delivered here as Failed, which also frees the request
    // flag for the next offer.
    if (!ads || !ads->RewardAdsOperator || !ads->RewardAdsOperator(result)) result(Result::Failed);
}

void RewardedAds::ShowDialog(AdsCase adsCase, std::function<void()> onSuccess, const std::string& message) {
    // A hook that returns false counts as having no dialog for the case. onSuccess is moved into
    // it and must not be used afterwards.
    if (dialogs && dialogs(adsCase, std::move(onSuccess), message)) return;
    engine::Log::Error("RewardedAds: no dialog is set up for the case {}", static_cast<int>(adsCase));
}
