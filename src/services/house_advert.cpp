/*
 * Runs a full-screen advert as a small state machine. Play sets the state and shows the panel,
 * Update counts down and either ends the advert early or swaps the skip button for the close
 * button, and the buttons subscribed in Start let the player end it. These ways out all go through
 * Finish, which hides the panel and hands over the result once. The notice has a timer of its own
 * and needs no advert showing.
 */
#include "services/house_advert.h"

#include "engine/assets/prefab.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "localisation/k_localization_manager.h"

#include <cmath>

namespace {

std::string Local(const std::string& key) { return KTools::KLocalizationManager::Instance().GetLocalText(key); }

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get(); o && o->activeSelf() != on) o->SetActive(on);
}

void SetButton(const engine::Ref<engine::ui::Button>& button, bool on) {
    if (engine::ui::Button* b = button.Get()) {
        if (b->gameObject().activeSelf() != on) b->gameObject().SetActive(on);
        b->interactable = on;
    }
}

// A failing network gives up after a moment, as a real one does after its load attempt.
constexpr float kFailAfter = 1.0f;
// A video closed early is closed after this much of it.
constexpr float kSkipAfter = 1.5f;

}  // namespace

void HouseAdvert::Start() {
    SetActive(panel, false);
    SetActive(notice, false);
    // The handlers stay subscribed for good, so they capture a reference that can be tested rather
    // than a bare pointer, and they act only while an advert shows.
    engine::Ref<HouseAdvert> self(this);
    if (engine::ui::Button* skip = buttonSkip.Get())
        skip->onClick.SubscribeForever([self] { if (self && self->m_showing) self->Finish(RewardedAds::Result::Skipped); });
    if (engine::ui::Button* close = buttonClose.Get())
        close->onClick.SubscribeForever([self] {
            if (self && self->m_showing && self->m_left <= 0.0f) self->Finish(RewardedAds::Result::Finished);
        });
}

bool HouseAdvert::Play(bool rewarded, Ending ending, RewardedAds::Callback done) {
    if (m_showing) return false;
    m_showing = true;
    m_rewarded = rewarded;
    m_ending = ending;
    m_done = std::move(done);
    m_left = countdownSeconds;
    // No countdown second is -1, so the first Update that counts on always writes the label.
    m_shownSecond = -1;
    if (engine::ui::Text* tip = textTip.Get(); tip && !tipKeys.empty())
        tip->SetText(Local(tipKeys[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tipKeys.size())))]));
    SetActive(panel, true);
    SetActive(clock, true);
    SetButton(buttonSkip, rewarded);
    SetButton(buttonClose, false);
    return true;
}

void HouseAdvert::ShowNotice(const std::string& text) {
    if (text.empty()) return;
    if (engine::ui::Text* label = textNotice.Get()) label->SetText(text);
    SetActive(notice, true);
    m_noticeLeft = noticeSeconds;
}

void HouseAdvert::Finish(RewardedAds::Result result) {
    // The state is closed and the callback moved out before it is called, so the callback may
    // start another advert with Play without that one being wiped here.
    m_showing = false;
    SetActive(panel, false);
    // Only the first outcome counts: a network reports a video once.
    if (RewardedAds::Callback done = std::move(m_done)) {
        m_done = nullptr;
        done(result);
    }
}

void HouseAdvert::Update() {
    // Unscaled time keeps the advert and the notice running while the game's time is slowed or
    // stopped.
    const float dt = engine::Time::unscaledDeltaTime();
    if (m_noticeLeft > 0.0f && (m_noticeLeft -= dt) <= 0.0f) SetActive(notice, false);
    if (!m_showing) return;
    const float before = m_left;
    m_left = std::max(0.0f, m_left - dt);
    const float played = countdownSeconds - m_left;
    // With a countdown of 5 seconds, Fail ends the advert once m_left is down to 4.0 and SkipEarly
    // once it is down to 3.5.
    if (m_ending == Ending::Fail && played >= kFailAfter) return Finish(RewardedAds::Result::Failed);
    if (m_ending == Ending::SkipEarly && played >= kSkipAfter) return Finish(RewardedAds::Result::Skipped);
    // Rounded up, so 4.2 seconds left shows "5" and the label goes blank only at zero. The text is
    // set only when the whole second changes.
    const int second = static_cast<int>(std::ceil(m_left));
    if (second != m_shownSecond) {
        m_shownSecond = second;
        if (engine::ui::Text* label = textCountdown.Get()) label->SetText(second > 0 ? std::to_string(second) : "");
    }
    // True only on the frame that reaches zero. From then on the advert stays up until the close
    // button is pressed.
    if (before > 0.0f && m_left <= 0.0f) {
        SetButton(buttonSkip, false);
        SetButton(buttonClose, true);
        SetActive(clock, false);
    }
}

void HouseAdvert::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    r.Field("countdownSeconds", countdownSeconds, 0.0f, 120.0f);
    r.Field("noticeSeconds", noticeSeconds, 0.0f, 60.0f);
    r.Field("tipKeys", tipKeys);
    ctx.Reference(r, "panel", panel);
    ctx.Reference(r, "notice", notice);
    ctx.Reference(r, "clock", clock);
    ctx.Reference(r, "textTip", textTip);
    ctx.Reference(r, "textCountdown", textCountdown);
    ctx.Reference(r, "textNotice", textNotice);
    ctx.Reference(r, "buttonSkip", buttonSkip);
    ctx.Reference(r, "buttonClose", buttonClose);
}
