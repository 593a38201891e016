/*
 * Keeps at most one pending rating request. The subscription made in Start records the request and
 * the window it came from, and Update uses it up.
 */
#include "ui/screens/rate_app_offer.h"

#include "config/static_data.h"
#include "core/game_mode.h"
#include "services/rate_app.h"
#include "ui/framework/ui_controller.h"

bool RateAppOffer::AsksForRating(WindowType shown) {
    switch (shown) {
        case WindowType::EndEvolution:
        case WindowType::EndTimeMode: return true;
        case WindowType::GameOver: return StaticData::CurrentGameMode() == GameMode::Classic;
        default: return false;
    }
}

void RateAppOffer::Start() {
    m_shown = UIController::OnWindowShown().Subscribe([this](WindowType type) {
        // Other windows leave before RateApp is asked anything.
        if (!AsksForRating(type)) return;
        RateApp* rate = RateApp::Instance();
        if (rate && rate->ReadyToShow() && UIController::IsRegistered(WindowType::RateApp)) {
            m_pending = true;
            m_over = type;
        }
    });
}

void RateAppOffer::Update() {
    if (!m_pending) return;
    // Cleared before the check, so a request whose result screen has gone is dropped, not retried.
    m_pending = false;
    // The player may have left the result already (a fast tap): no prompt over another screen.
    if (UIController::TestNowShownScreen(m_over)) UIController::Show(WindowType::RateApp);
}
