#pragma once
// Rewarded videos: the player watches an advert and gets something for it. The advert network is
// a provider behind this one call; with none installed (a desktop build), the offer is granted at
// once, as if the video had been watched to the end.
#include <functional>

class RewardedAds {
public:
    enum class Result { Finished, Skipped, Failed };
    using Callback = std::function<void(Result)>;
    using Provider = std::function<void(Callback)>;

    /// Plays a video now; `onResult` runs on the main thread with how it ended.
    static void Show(Callback onResult) {
        if (provider)
            provider(std::move(onResult));
        else if (onResult)
            onResult(Result::Finished);
    }
    /// Runs `onSuccess` only when the video was watched to the end.
    static void ShowForReward(std::function<void()> onSuccess) {
        Show([onSuccess](Result result) {
            if (result == Result::Finished && onSuccess) onSuccess();
        });
    }

    static inline Provider provider;
};
