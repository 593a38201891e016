#pragma once
// Rewarded videos: the player watches an advert and gets something for it. The video is played
// by the advert service (AdsController) and its ad network; this turns the outcome into the
// reward, or into a short message that says why nothing was granted.
#include <functional>
#include <string>

class RewardedAds {
public:
    enum class Result { Failed = 0, Skipped = 1, Finished = 2 };
    /// The rewarded offers that have a case of their own (some with a confirmation dialog).
    enum class AdsCase {
        MoreCoins = 0,
        ExtraLife = 1,
        NotEnoughCoins = 2,
        ShopUnlock = 3,
        BigStart = 4,
        Checkpoint = 5,
        DoubleBattleRoyaleScore = 6,
        DoubleTimeModeScore = 7,
        DoubleRewardDailyQuest = 8,
        UpdateDailyQuest = 9,
    };
    using Callback = std::function<void(Result)>;

    /// Localisation keys of the messages for a skipped and a failed video (empty: no message).
    static inline const char* msgSkipped = "ads_skipped";
    static inline const char* msgError = "ads_failed";

    /// Plays a video now, unless one is already under way (then the request is ignored).
    /// `onAnyResult` runs with every outcome, `onSuccess` only when it was watched to the end;
    /// both run on the main thread.
    static void ShowRewardedVideo(Callback onAnyResult, std::function<void()> onSuccess);
    /// The offer's direct form: plays the video when the player agreed.
    static void DirectCall(Callback onAnyResult, std::function<void()> onSuccess, bool userAgreed) {
        if (userAgreed) ShowRewardedVideo(std::move(onAnyResult), std::move(onSuccess));
    }
    static void ShowForReward(std::function<void()> onSuccess) { ShowRewardedVideo(nullptr, std::move(onSuccess)); }
    /// Asks first: the case's dialog shows `message` (a localisation key, may be empty) with a
    /// button that plays the video (`onSuccess` on a watched one) and one that declines. A case
    /// with no dialog is logged as an error and nothing shows.
    static void ShowDialog(AdsCase adsCase, std::function<void()> onSuccess, const std::string& message = {});
    /// Who shows the dialogs (the windows of the game scene); false when it has none for the case.
    static inline std::function<bool(AdsCase, std::function<void()>, const std::string&)> dialogs;

    static bool VideoIsRequested() { return s_videoIsRequested; }
    /// Forgets a video under way (a new scene, a test).
    static void Reset() { s_videoIsRequested = false; }

private:
    static inline bool s_videoIsRequested = false;
};
