#pragma once
// The ad network's local stand-in: our own full-screen advert (a tip, a skin or a mode of this
// game) with a visible countdown. A rewarded one can be skipped during the countdown (no reward)
// and closed after it (the reward); an interstitial is closed after its countdown. It says on
// screen that it is a house advert, and what became of a video that was skipped or failed.
#include "services/rewarded_ads.h"

#include "engine/assets/config_reader.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class TemplateContext;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class HouseAdvert final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "HouseAdvert";

    /// Seconds of real time before an advert can be closed.
    float countdownSeconds = 5.0f;
    /// Seconds a notice stays.
    float noticeSeconds = 2.5f;
    /// Localisation keys of the adverts' texts, one drawn per showing.
    std::vector<std::string> tipKeys;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::ui::Text> textTip, textCountdown, textNotice;
    engine::Ref<engine::GameObject> notice;
    /// The countdown's dial, gone once the advert can be closed.
    engine::Ref<engine::GameObject> clock;
    engine::Ref<engine::ui::Button> buttonSkip, buttonClose;

    enum class Ending { Watch, Fail, SkipEarly };
    /// Shows an advert; `done` gets how it ended (once). A second call while one shows answers false.
    bool Play(bool rewarded, Ending ending, RewardedAds::Callback done);
    bool IsShowing() const { return m_showing; }
    float secondsLeft() const { return m_left; }
    void ShowNotice(const std::string& text);

    void Start() override;
    void Update() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void Finish(RewardedAds::Result result);

    RewardedAds::Callback m_done;
    bool m_showing = false;
    bool m_rewarded = false;
    Ending m_ending = Ending::Watch;
    float m_left = 0.0f;
    float m_noticeLeft = 0.0f;
    int m_shownSecond = -1;
};
