#pragma once
// Offers the rating prompt after the results that ask for it: a won classic level, a lost
// classic match and a time-mode match. Each of their showings is one request to RateApp; the
// prompt opens over the result in the next frame, once the result screen is in place.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "ui/framework/window_type.h"

class RateAppOffer final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "RateAppOffer";

    /// Whether showing this window is a request for the prompt.
    static bool AsksForRating(WindowType shown);

    void Start() override;
    void Update() override;

private:
    engine::Subscription m_shown;
    bool m_pending = false;
    WindowType m_over = WindowType::MainMenu;
};
