#pragma once
// Rewarded videos: the player watches an advert and gets something for it. The video is played
// by the advert service (AdsController) and its ad network; this turns the outcome into the
// reward, or into a short message that says why nothing was granted.
#include <functional>

class RewardedAds {
public:
    enum class Result { Failed = 0, Skipped = 1, Finished = 2 };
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

    static bool VideoIsRequested() { return s_videoIsRequested; }
    /// Forgets a video under way (a new scene, a test).
    static void Reset() { s_videoIsRequested = false; }

private:
    static inline bool s_videoIsRequested = false;
};
