#pragma once
// When to ask the player for a store rating. The result screens ask ReadyToShow each time they
// show; the prompt is offered on every second request, in the very first run only once five
// minutes of real time have passed, and never again once the player has rated.
#include "engine/scene/component.h"

#include <cstdint>
#include <optional>

class RateApp final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "RateApp";
    static constexpr int SHOW_DELAY_MINUTES = 5;
    static constexpr int REQUEST_PERIOD = 2;

    /// The live component, found in the scene on first use; nullptr when there is none.
    static RateApp* Instance();

    /// The rule itself: whether a request with these facts offers the prompt.
    static bool ShouldShow(bool isShownWithoutDelay, double realtimeSinceStartup, bool didRateUs, int showRequests);

    int showRequests = 0;
    bool isShownWithoutDelay = false;
    /// The stars the player chose (0: none yet); kept, sent nowhere.
    int userRating = 0;

    /// Counts as a request.
    bool ReadyToShow();
    bool DidRateUs() const;
    /// Marks the game rated (for good) with the chosen stars and opens the store's page.
    void RateAs(int rating);

    void Start() override;

private:
    bool m_started = false;
};
